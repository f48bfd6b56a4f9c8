#pragma once
// xirr_speech_announcer: the screen-reader mode's voice. Game text and the
// client's alerts go in as they arrive; the lines ready by then go to the
// backend in one batch, at most once every ticks_per_batch main ticks. A
// screen reader reads an announcement's text when it gets to the event,
// so announcements close together would leave it only the last text:
// one batch per pass and a pause between batches give it every line.
// Enter and the stop key interrupt; what the player asks to hear (a line
// of the scrollback, the gauges) interrupts and is said at once.
//
// User-interface thread only.

#include "access/speech_backend.h"
#include "access/speech_lines.h"

#include <memory>
#include <string>

class xirr_speech_announcer {
public:
    static constexpr int ticks_per_batch = 5;   // 100 ms at the main tick's 20 ms

    explicit xirr_speech_announcer(std::unique_ptr<xirr_speech_backend> backend);

    void game_text(const char *bytes, size_t length) { lines_.feed(bytes, length, XIRR_SPEECH_MESSAGE); }
    // Text of the client's own messages, said with priority.
    void client_text(const char *bytes, size_t length) { lines_.feed(bytes, length, XIRR_SPEECH_IMPORTANT); }
    // The main tick: hands the ready lines to the backend when a batch is due.
    void tick();
    // Stops speech and drops what was not said yet.
    void interrupt();
    // Interrupts, then says text now.
    void say_now(const std::string &text);

private:
    xirr_speech_lines lines_;
    std::unique_ptr<xirr_speech_backend> backend_;
    int ticks_since_batch_ = ticks_per_batch;
};
