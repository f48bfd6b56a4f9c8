#pragma once
// The gauge strip's picture: where the bars and labels go for a size and the
// show flags (layout), and drawing them into a bitmap (paint). No toolkit;
// text is measured and drawn with a glyph set, which may be null (text then
// measures 0 and is not drawn).
//
// The arrangement: health, mana and movement bars with "hp:" labels in the
// bottom row, the enemy bar with its name and the layered experience bar in
// the top row when both the enemy bar and the health bars are on, all in one
// row otherwise. The labels shrink through levels 0..2 as the strip narrows;
// at level 3 only the enemy's name is written.

#include "gfx/xirr_rgb.h"
#include "widgets/gauge_values.h"

class xirr_bitmap;
class xirr_glyph_set;

// Which parts of the strip are on (copies of the three settings).
struct xirr_gauge_flags {
    int hp_bars = 0;
    int exp_bar = 0;
    int enemy_bar = 0;
};

struct xirr_gauge_geometry {
    int level = 0;         // 0..3: how much label text fits
    int bottom_text_y = 0, top_text_y = 0;
    int hp_x = 0, mana_x = 0, move_x = 0, exp_x = 0;
    int bar_width = 0, bar_height = 0;
    int bottom_bar_y = 0, top_bar_y = 0;
};

// At most this many tick marks per bar: one per pixel of bar width, never
// more than this, however large the server's maximum.
constexpr int xirr_gauge_max_ticks = 4096;

class xirr_gauge_painter {
public:
    // Pixels of frame the window keeps free on each axis.
    static constexpr int border_size = 2;

    // Recomputes the geometry for a window of width x height (frame
    // included). In the experience-only arrangement the label level stays
    // as it was.
    void layout(int width, int height, const xirr_gauge_flags &flags, const xirr_glyph_set *font);
    // Draws the labels and bars over what is in bitmap (the caller clears it
    // and draws the frame). Returns the number of tick marks drawn.
    int paint(xirr_bitmap &bitmap, const xirr_gauge_values &values, const xirr_gauge_flags &flags,
              const xirr_glyph_set *font) const;
    // The tooltip for a point, or null over no bar.
    const char *tooltip_at(int x, int y, const xirr_gauge_flags &flags) const;

    const xirr_gauge_geometry &geometry() const { return g_; }

private:
    xirr_gauge_geometry g_;
};

// The fill length of a bar of width pixels for value of maximum (a maximum
// of 0 or less counts as 1), in 64 bits and clamped to 0..width.
int xirr_gauge_fill_length(int width, int value, int maximum);

// Fill and edge colours of the four bars.
struct xirr_gauge_colours {
    xirr_rgb fill;
    xirr_rgb edge;
};
extern const xirr_gauge_colours xirr_gauge_health_colours;
extern const xirr_gauge_colours xirr_gauge_mana_colours;
extern const xirr_gauge_colours xirr_gauge_move_colours;
extern const xirr_gauge_colours xirr_gauge_enemy_colours;
