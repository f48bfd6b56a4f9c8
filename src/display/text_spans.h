#pragma once
// The byte class the ANSI interpreter and the scrollback store scan for.

#include "foundation/byte_spans.h"

// Bytes from the start of text that are printable ASCII, 0x20..0x7E: they
// need no conversion, and a fixed-width font draws them all equally wide.
inline size_t xirr_printable_span(const char *text, size_t length)
{
    return xirr_span_printable(text, length);
}
