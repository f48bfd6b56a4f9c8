#pragma once
// The byte classes the ANSI interpreter and the scrollback store scan for.

#include "foundation/byte_spans.h"

// Bytes from the start of text that are printable ASCII, 0x20..0x7E: they
// need no conversion, and a fixed-width font draws them all equally wide.
inline size_t xirr_printable_span(const char *text, size_t length)
{
    return xirr_span_in_range(text, length, 0x20, 0x7e, 0x20);
}

// The bytes the ANSI interpreter keeps as they are: 0x1C..0x7E and TAB.
constexpr unsigned char XIRR_KEPT_TEXT_LOWEST = 0x1c, XIRR_KEPT_TEXT_HIGHEST = 0x7e, XIRR_KEPT_TEXT_ALSO = '\t';

constexpr bool xirr_is_kept_text(unsigned char c)
{
    return (c >= XIRR_KEPT_TEXT_LOWEST && c <= XIRR_KEPT_TEXT_HIGHEST) || c == XIRR_KEPT_TEXT_ALSO;
}

// Bytes from the start of text that xirr_is_kept_text.
inline size_t xirr_kept_text_span(const char *text, size_t length)
{
    return xirr_span_in_range(text, length, XIRR_KEPT_TEXT_LOWEST, XIRR_KEPT_TEXT_HIGHEST, XIRR_KEPT_TEXT_ALSO);
}
