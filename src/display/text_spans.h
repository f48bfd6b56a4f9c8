#pragma once
// How far a text runs on in bytes of one class, the scan under every byte
// of the ingest: the ANSI interpreter looks for the end of the text it
// keeps as it is, the scrollback store for the end of printable ASCII
// (which needs no conversion and which a fixed-width font draws all
// equally wide). Sixteen bytes are tested at a time where the processor
// has SSE2, one at a time otherwise; both give the same answer.

#include <cstddef>

// Bytes from the start of text (length bytes) that are printable ASCII,
// 0x20..0x7E.
size_t xirr_printable_span(const char *text, size_t length);
// Bytes from the start of text that the ANSI interpreter keeps as they are:
// 0x1C..0x7E and TAB.
size_t xirr_kept_text_span(const char *text, size_t length);
