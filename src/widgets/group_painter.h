#pragma once
// The group display's picture: one entry per member with its name and
// health, mana and movement bars, the separator before the followers and
// a frame with cut corners. No toolkit; names are measured and drawn with a
// glyph set, which may be null (names then measure 0 and are not drawn).

#include "gfx/xirr_rgb.h"
#include "widgets/group_members.h"

#include <vector>

class xirr_bitmap;
class xirr_glyph_set;

// How the entries are drawn.
struct xirr_group_look {
    int placement = 1;   // 1 at the window's left (bars fill from the left), 2 in the text area (from the right)
    int style = 1;       // group_status_display: 1 vertical, 2 horizontal
    int inverted = 0;    // group_status_inverted_bars: draw the missing part
    xirr_rgb frame = {128, 128, 128};   // the button theme's panel frame colour
};

// Fill and edge colours of the three bars.
struct xirr_group_bar_colours {
    xirr_rgb fill;
    xirr_rgb edge;
};
extern const xirr_group_bar_colours xirr_group_health_colours;
extern const xirr_group_bar_colours xirr_group_mana_colours;
extern const xirr_group_bar_colours xirr_group_move_colours;

enum xirr_group_frame_style { XIRR_GROUP_BOXED, XIRR_GROUP_SHADOW };

// One bar with the inside from column x, row y, w x h, for value v of
// maximum m. Nothing is drawn when v < 1 and m < 1; a maximum below 1
// counts as 1; the filled length n = v * w / m (64 bits) is clamped to
// 0..w. The span is the remaining part (or, inverted, the missing part),
// kept within the bar's columns x .. x + w - 1; an empty remaining part
// draws no span.
void xirr_draw_group_bar(xirr_bitmap &bitmap, int x, int y, int w, int h, int v, int m,
                         const xirr_group_bar_colours &colours, const xirr_group_look &look,
                         xirr_group_frame_style frame);

// Clears bitmap and draws the members at entries (xirr_group_entries of
// the same members) and the frame.
void xirr_paint_group(xirr_bitmap &bitmap, const std::vector<xirr_group_member> &members,
                      const std::vector<xirr_group_entry> &entries, const xirr_group_look &look,
                      const xirr_glyph_set *font);

// The bar width of an entry box w wide in a style.
int xirr_group_bar_width(int w, int style);
