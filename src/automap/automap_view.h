#pragma once
// The automap's view: the S x S window (S = 18 P + 3) onto the terrain
// picture. A still view shows the player's room in the middle; a slide
// shows the picture moved by the scroll offset; a transition shows nested
// white squares instead. The player's marker sits in the middle, and while
// the mouse is over the view ten arrows offer the ways out, the room's
// exits lit, the one under the pointer highlighted. No toolkit.

#include "automap/automap_model.h"

class xirr_bitmap;
class xirr_glyph_set;

// One way a click on the map can walk.
struct xirr_automap_direction {
    const char *label;     // "E", "SE", ...
    int mask_bit;          // its bit in the exit mask of "dirs"
    int angle;             // of its arrow, degrees, 0 up and clockwise
    const char *command;   // what a click sends: "east", ...
};

constexpr int XIRR_AUTOMAP_DIRECTIONS = 10;

// Directions 1..10 (1 "E" ... 8 "NE", 9 "D", 10 "U"); null for others.
const xirr_automap_direction *xirr_automap_direction_at(int hover);

// The direction under the mouse at (x, y) of a view of side S at pitch P:
// 9 and 10 in the right corners (down, up), 0 within P + 1 pixels of the
// middle, else the compass direction of the pointer.
int xirr_automap_hover_at(int x, int y, int side, int pitch);

struct xirr_automap_overlay {
    int shown = 0;   // the mouse is over the view
    int hover = 0;   // 0..10
};

// Draws the view of model into view (side S x S) from picture (drawn by
// xirr_automap_draw_picture for the model's grid and pitch). labels draws
// the arrows' labels; null leaves them out.
void xirr_automap_draw_view(xirr_bitmap &view, const xirr_bitmap &picture, const xirr_automap_model &model,
                            int logged_in, const xirr_automap_overlay &overlay, const xirr_glyph_set *labels);
