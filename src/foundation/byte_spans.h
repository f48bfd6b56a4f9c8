#pragma once
// How far a text runs on in bytes of one class: the scans under every byte
// of the ingest (the stream decoder's plain text, the ANSI interpreter's
// kept text, the scrollback store's printable runs). Sixteen bytes are
// tested at a time where the processor has SSE2, one at a time otherwise;
// both give the same answer.

#include <cstddef>

// Bytes from the start of text (length bytes) that lie in lowest..highest
// or equal also (a byte of the range when nothing else belongs).
size_t xirr_span_in_range(const char *text, size_t length, unsigned char lowest, unsigned char highest,
                          unsigned char also);
// Bytes from the start of text before the first that is a, b or c.
size_t xirr_span_before_any(const char *text, size_t length, unsigned char a, unsigned char b, unsigned char c);
