// The main window's side of the game connection: the poll, server text,
// the ping and the disconnected state.
#include "app/main_window.h"

#include "automap/automap_window.h"
#include "config/zv_config.h"
#include "foundation/debug_log.h"
#include "foundation/xirr_time.h"
#include "display/ansi_display_window.h"
#include "display/channel_window.h"
#include "input/line_edit.h"
#include "widgets/button_bars.h"
#include "widgets/group_display.h"
#include "widgets/popup_manager.h"
#include "widgets/status_bar.h"
#include "widgets/status_display.h"

// One poll of the game connection. A poll that stopped at its time budget
// queues another right after the toolkit has handled its pending events, so
// a flood of server text is read at full speed without starving input. A
// poll that read everything there was arms the socket watch instead, which
// polls again as soon as more is readable rather than at the next tick. The
// two never run together: a watch of a socket with data left would be ready
// on every turn of the event loop and keep the toolkit from its idle work.
//
// New text is shown at most once per frame_interval_us: a repaint costs
// about as much as a few blocks of text, and during a flood polls come far
// more often. Text a poll leaves unshown is shown by a later one, at the
// latest the main tick's. The toolkit paints only when nothing else is
// ready, which never happens while the follow-up polls keep coming, so
// during a flood the display is painted directly.
void xirr_mw::socket_handler()
{
    constexpr int64_t frame_interval_us = 40000;
    int more = connection_.poll();
    socket_watch_.follow(more ? -1 : connection_.descriptor());
    if (display_dirty_) {
        const int64_t now = xirr_monotonic_useconds();
        if (now - last_shown_us_ >= frame_interval_us) {
            display_dirty_ = false;
            last_shown_us_ = now;
            main_display_->refresh();
            if (more)
                main_display_->Update();
        }
    }
    if (more)
        queue_poll();
}

void xirr_mw::queue_poll()
{
    if (poll_queued_)
        return;
    poll_queued_ = true;
    CallAfter([this] {
        poll_queued_ = false;
        socket_handler();
    });
}

// The outgoing buffer is written by a poll; waiting for the next main tick's
// would add up to a tick to every command's way to the server.
void xirr_mw::send_line(const char *text)
{
    connection_.send_line(text);
    queue_poll();
}

// Text for the main display is shown after the poll (see socket_handler()),
// not after every block: only the last repaint would ever be seen.
void xirr_mw::process_socket_data(const unsigned char *bytes, size_t length)
{
    main_display_->clear_text_arrived();
    decoder_.feed(bytes, length);
    if (main_display_->text_arrived())
        display_dirty_ = true;
    popups_->refresh_text();
    channels_->refresh_text();
}

void xirr_mw::send_ping()
{
    if (login_state() != xirr_tag_dispatch::playing)
        return;
    send_line("zvping");
    ping_.sent(xirr_monotonic_useconds());
}

void xirr_mw::pong_received()
{
    const int delay = ping_.delay_ms(xirr_monotonic_useconds());
    if (xirr_debug_level > 2)
        xirr_debug_printf("xirr_mw::pong_received() - round trip %d ms.\n", delay);
    status_bar_->add_ping_sample(delay);
}

bool xirr_mw::password_mode() const
{
    return input_line_ && input_line_->password_mode();
}

void xirr_mw::set_password_mode(bool on)
{
    if (on)
        input_line_->enter_password_mode();
    else
        input_line_->leave_password_mode();
}

void xirr_mw::connected()
{
    decoder_.reset();
    input_line_->set_history_slot(1);
    buttons_->connected();
}

void xirr_mw::logged_in()
{
    input_line_->leave_password_mode();
    input_line_->set_history_slot(2);
    gauges_->logged_in(gauge_settings());
    automap_->redraw();
    buttons_->logged_in();
    show_status_bar_parts();
    layout();
}

void xirr_mw::connection_lost(const char *message)
{
    decoder_.reset();
    dispatch_.connection_closed();
    destroy_popups();
    gauges_->reset();
    status_bar_->reset(ZvConfig::instance().get_sky_bar());
    group_->reset();
    automap_->reset();
    buttons_->disconnected();
    input_line_->set_history_slot(0);
    SetTitle("Tarn Hollow");
    set_ansi_codes(0, 0x37);
    display_text("\n\n");
    display_text(message);
    display_text("\n\nTo log in again, type '");
    set_ansi_codes(1, 0x33);
    display_text("connect");
    set_ansi_codes(0, 0x37);
    display_text("' or use the ");
    set_ansi_codes(1, 0x33);
    display_text("File / Connect");
    set_ansi_codes(0, 0x37);
    display_text(" menu option.\n\n");
    repaint_main_display();
    layout();
}
