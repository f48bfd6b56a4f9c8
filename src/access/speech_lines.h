#pragma once
// xirr_speech_lines: game text as a screen-reader user wants to hear it.
// Bytes come in as the server sends them (ANSI colour sequences, CR LF)
// and leave as whole lines of plain text: escape sequences and control
// characters dropped, rules drawn with characters ("-----") left out,
// invalid UTF-8 replaced, blank lines skipped. A line
// without its line feed yet (a prompt) is let out once it stood one tick
// without growing; what is added to it later is let out on its own.
//
// Bounded: a line longer than max_line_chars is cut there and the rest
// starts a new line; more than max_pending lines waiting drop the oldest,
// and the next batch begins with a line saying how many were skipped.

#include "access/speech_backend.h"

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

class xirr_speech_lines {
public:
    static constexpr size_t max_line_chars = 1000;
    static constexpr size_t max_pending = 200;

    void feed(const char *bytes, size_t length, xirr_speech_priority priority);
    // Called once per main tick: the lines that are ready, oldest first.
    std::vector<xirr_spoken_line> take();
    // Drops every waiting line; a prompt already being typed after stays
    // unsaid too.
    void clear();

private:
    void end_line();
    void push(std::string text, xirr_speech_priority priority);

    enum class state { text, escape, csi, string } state_ = state::text;
    std::string line_;              // the line being received
    size_t said_ = 0;               // bytes of line_ already let out
    bool grew_ = false;             // line_ grew since the last take()
    xirr_speech_priority line_priority_ = XIRR_SPEECH_MESSAGE;
    std::deque<xirr_spoken_line> pending_;
    size_t skipped_ = 0;
};
