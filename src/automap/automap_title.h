#pragma once
// The automap window's own picture around the view: the title strip (the
// area name, "Combat!" during a fight, "  Map  " before login) and the
// one-pixel frame with its line under the strip. No toolkit.

#include "gfx/xirr_rgb.h"

#include <cstddef>

class xirr_bitmap;
class xirr_glyph_set;

// Height of the title strip including the frame line under it; the view
// starts at (1, XIRR_AUTOMAP_TITLE_HEIGHT).
constexpr int XIRR_AUTOMAP_TITLE_HEIGHT = 22;
// The area name keeps at most this many characters.
constexpr int XIRR_AUTOMAP_AREA_MAX = 6000;

// The automap window's size for a view of side S: (S + 2) x (S + 23).
inline int xirr_automap_window_width(int side) { return side + 2; }
inline int xirr_automap_window_height(int side) { return side + XIRR_AUTOMAP_TITLE_HEIGHT + 1; }

struct xirr_automap_title {
    char area[XIRR_AUTOMAP_AREA_MAX + 1] = "";
    int combat = 0;

    // The area name becomes payload, cut at XIRR_AUTOMAP_AREA_MAX
    // characters or its first NUL.
    void set_area(const char *payload, size_t length);
};

// Draws the title strip and the frame into bitmap (the whole window; the
// view is drawn by its own window over the rest). font may be null.
void xirr_automap_draw_title(xirr_bitmap &bitmap, const xirr_automap_title &title, int logged_in,
                             xirr_rgb frame, const xirr_glyph_set *font);
