#pragma once
// What an edit did to a text, as accessibility events report it: at
// character position, removed characters went and inserted text came.
// Found from the texts before and after (their common start and end), so
// any edit of the input line is reported without knowing how it was made.

#include <string>

struct xirr_text_change {
    long position = 0;    // characters, not bytes
    long removed = 0;     // characters
    std::string inserted; // UTF-8
};

// before and after are UTF-8.
xirr_text_change xirr_diff_text(const std::string &before, const std::string &after);
// Characters of UTF-8 text (continuation bytes not counted).
long xirr_utf8_length(const std::string &text, size_t bytes = std::string::npos);
