// The main window's screen-reader mode: what it announces, the keys that
// read the scrollback and the gauges, and the speech output the player
// chose. While the mode is off there is no announcer and nothing here runs.
#include "app/main_window.h"

#include "access/speech_announcer.h"
#include "access/speech_worker.h"
#include "access/speechd_client.h"
#include "access/spoken_status.h"
#include "app/screen_reader_announcement.h"
#include "automap/automap_window.h"
#include "config/zv_config.h"
#include "display/ansi_display_window.h"
#include "display/textctrl_window.h"
#include "foundation/debug_log.h"
#include "widgets/accessible_text.h"
#include "widgets/group_display.h"
#include "widgets/status_bar.h"
#include "widgets/status_display.h"

namespace {

// The main display's lines as the review walks them.
class display_lines final : public xirr_line_source {
public:
    // Holds only a reference to the store. The object is built on the stack in
    // screen_reader_request() for a single read, so it is used only while that store is current.
    explicit display_lines(xirr_textctrl_store &store) : store_(store) {}
    // The current line is taken as the last line of the scrollback. For example, a current_line()
    // of 9 gives 10 lines, numbered 0 to 9.
    int line_count() const override { return store_.current_line() + 1; }
    std::string line(int index) const override
    {
        std::string text;
        store_.line_text(index, &text);
        return text;
    }

private:
    xirr_textctrl_store &store_;
};

// STOP and STATUS are handled before this mapping is reached. Of the rest, any request that is not
// previous, next or last reads the current line.
xirr_line_review::move review_move(xirr_reader_request request)
{
    switch (request) {
    case XIRR_READER_PREVIOUS_LINE:
        return xirr_line_review::previous;
    case XIRR_READER_NEXT_LINE:
        return xirr_line_review::next;
    case XIRR_READER_LAST_LINE:
        return xirr_line_review::last;
    default:
        return xirr_line_review::current;
    }
}

}  // namespace

void xirr_mw::apply_screen_reader_mode()
{
    const ZvConfig &config = ZvConfig::instance();
    const bool on = config.get_screen_reader_mode();
    const bool speak_myself = config.get_speech_output() == 1;
    // Rebuild only when something differs: the mode against whether an announcer exists, or, while
    // the mode is on, the speech choice against whether a worker exists. For example, with the
    // mode on, speech_output 1 and a worker present, this returns early.
    if (on == (announcer_ != nullptr) && (!on || speak_myself == (speech_worker_ != nullptr)))
        return;   // as it is (another character with the same choice logged in)
    announcer_.reset();
    // speech_worker_ is a raw pointer into the backend that was handed to the announcer, so it is
    // cleared together with the announcer.
    speech_worker_ = nullptr;
    if (!on)
        return;
    std::unique_ptr<xirr_speech_backend> backend;
    if (speak_myself) {
        auto worker = std::make_unique<xirr_speech_worker>(std::make_unique<xirr_speechd_client>());
        // The pointer is kept before ownership moves away, so that screen_reader_tick() can still
        // ask the worker for failures.
        speech_worker_ = worker.get();
        backend = std::move(worker);
    } else {
        backend = std::make_unique<xirr_screen_reader_announcement>(this);
    }
    announcer_ = std::make_unique<xirr_speech_announcer>(std::move(backend));
    announcer_->say_now("Screen reader mode on.");   // and a first test of the speech output
    xirr_debug_printf("Screen-reader mode on, speech by %s.\n",
                      speech_worker_ ? "speech-dispatcher" : "the screen reader");
}

void xirr_mw::screen_reader_request(xirr_reader_request request)
{
    if (!announcer_)
        return;
    if (request == XIRR_READER_STOP) {
        announcer_->interrupt();
    } else if (request == XIRR_READER_STATUS) {
        announcer_->say_now(xirr_spoken_status(gauges_->values(), status_bar_->state()));
    } else {
        // The line source is built fresh for each review request, around the main display's store
        // as it stands at that moment.
        const display_lines lines(main_display_->text_control().store());
        announcer_->say_now(review_.read(lines, review_move(request)));
    }
}

void xirr_mw::speak_game_text(const char *bytes, size_t length)
{
    if (announcer_)
        announcer_->game_text(bytes, length);
}

void xirr_mw::speak_client_text(const char *bytes, size_t length)
{
    if (announcer_)
        announcer_->client_text(bytes, length);
}

void xirr_mw::screen_reader_tick()
{
    if (!announcer_)
        return;
    // The announcer's tick runs before the failure check, including when no worker exists.
    announcer_->tick();
    std::string reason;
    // Only the client's own speech worker reports failures. With the screen reader as the output,
    // speech_worker_ is null and nothing is checked.
    if (speech_worker_ && speech_worker_->take_failure(&reason)) {
        // The message goes through display_text(), which also hands it to the announcer as client
        // text.
        begin_client_message();
        display_text(("Speech Dispatcher cannot be reached (" + reason +
                      "); choose Preferences / Screen Reader / Leave Speech to the Screen Reader.\n")
                         .c_str());
        repaint_main_display();
    }
}

void xirr_mw::name_accessible_windows()
{
    // Gives each pane a name that assistive software can read out.
    xirr_set_accessible_name(&main_display_->text_control(), "Game text");
    xirr_set_accessible_name(gauges_, "Gauges");
    xirr_set_accessible_name(status_bar_, "Status bar");
    xirr_set_accessible_name(group_, "Group");
    xirr_set_accessible_name(automap_, "Map");
}
