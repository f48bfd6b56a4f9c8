#pragma once
// xirr_speech_announcer: the screen-reader mode's voice. Game text and the
// client's alerts go in as they arrive; once per main tick the lines ready
// by then go to the backend in one batch, so a screen reader that keeps
// only the last announcement of a pass still hears every line. Enter and
// the stop key interrupt; what the player asks to hear (a line of the
// scrollback, the gauges) interrupts and is said at once.
//
// User-interface thread only.

#include "access/speech_backend.h"
#include "access/speech_lines.h"

#include <memory>
#include <string>

class xirr_speech_announcer {
public:
    explicit xirr_speech_announcer(std::unique_ptr<xirr_speech_backend> backend);

    void game_text(const char *bytes, size_t length) { lines_.feed(bytes, length, XIRR_SPEECH_MESSAGE); }
    // Text of the client's own messages, said with priority.
    void client_text(const char *bytes, size_t length) { lines_.feed(bytes, length, XIRR_SPEECH_IMPORTANT); }
    // The main tick: hands the ready lines to the backend.
    void tick();
    // Stops speech and drops what was not said yet.
    void interrupt();
    // Interrupts, then says text now.
    void say_now(const std::string &text);

private:
    xirr_speech_lines lines_;
    std::unique_ptr<xirr_speech_backend> backend_;
};
