#pragma once
// The decoder of the server's "map" payload into the automap grid.
//
// The payload is text, cut at its first NUL. Its first byte is the letter
// of the move that led here; then come five sections of lines, each line a
// row of the map ended by "\n" (a run of several "\n" is one line end, so a
// line is never empty), each character one value, its code as a signed
// char less 64 ("@" is 0):
//
//   section  lines  per line      cells
//   1        12     11            horizontal boundary (2m + 1, 2k): link
//   2        11     12            vertical boundary (2m, 2k + 1): link
//   2a       12     12            corner (2m, 2k): falling diagonal, link bits 0..5
//   2b       12     12            corner (2m, 2k): rising diagonal, link bits 16..21
//   3        11     11 groups of 4   room (2m + 1, 2k + 1): terrain, flags, key, extra
//
// and last one character, the transition mode. Decoding never fails as a
// whole: a surplus character ends its line (logged with its code), a
// section 3 line that ends inside a group leaves the group's missing
// values 0 (logged), and a payload that ends early leaves the rest empty
// (logged with code 0, except when it ends before section 1 begins). Every
// read stays inside the payload.

#include "automap/automap_grid.h"

#include <cstddef>

struct xirr_automap_decoded {
    int letter = 0;            // the first byte, 0 for an empty payload
    int transition_mode = 0;   // the code after section 3 less 64; 0 when absent
    int faults = 0;            // malformed lines found (each logged at level 2)
};

// Clears grid and fills it from payload (length bytes, may be null when
// length is 0).
xirr_automap_decoded xirr_automap_decode(const char *payload, size_t length, xirr_automap_grid *grid);
