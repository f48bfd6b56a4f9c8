#pragma once
// How far a text runs on in bytes of one class: the scans under every byte
// of the ingest (the stream decoder's plain text, the printable runs of the
// ANSI interpreter and the scrollback store). Sixteen bytes are
// tested at a time where the processor has SSE2, one at a time otherwise;
// both give the same answer.

#include <cstddef>

// Printable ASCII, 0x20..0x7E.
inline bool xirr_is_printable(unsigned char c)
{
    return c >= 0x20 && c <= 0x7e;
}
// Bytes from the start of text (length bytes) that are printable ASCII.
size_t xirr_span_printable(const char *text, size_t length);
// Bytes from the start of text before the first that is a, b or c.
size_t xirr_span_before_any(const char *text, size_t length, unsigned char a, unsigned char b, unsigned char c);
