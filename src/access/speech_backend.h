#pragma once
// What the client says to a blind player, and the two ways it can be said:
// through the player's screen reader, or spoken by the client itself. The
// announcer (speech_announcer.h) decides what to say and when; a backend
// only delivers it.

#include <string>
#include <vector>

enum xirr_speech_priority {
    XIRR_SPEECH_MESSAGE,     // game text, queued behind what is being said
    XIRR_SPEECH_IMPORTANT,   // the client's own alerts and what the player asked to hear
};

struct xirr_spoken_line {
    std::string text;   // UTF-8, one line, without markup
    xirr_speech_priority priority;
};

class xirr_speech_backend {
public:
    virtual ~xirr_speech_backend() = default;
    // Says lines, in order, after what was given before. Called on the
    // user-interface thread at most once per main tick; never blocks.
    virtual void say(const std::vector<xirr_spoken_line> &lines) = 0;
    // Stops what is being said and drops what is waiting. Never blocks.
    virtual void stop() = 0;
};
