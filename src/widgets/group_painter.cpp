/*
 * Draws the group display. xirr_paint_group clears the bitmap, draws each entry through draw_entry
 * and then the frame. draw_entry places the name by style, placement and marker, then draws the
 * bars: two for a marked member, three stacked in style 1, three side by side otherwise.
 * fill_length and span_of turn value, maximum, placement and inversion into a filled span and a
 * notch column. The frame style changes only the outline around it.
 */
#include "widgets/group_painter.h"

#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <algorithm>
#include <cstdint>

const xirr_group_bar_colours xirr_group_health_colours = {{160, 0, 0}, {255, 64, 128}};
const xirr_group_bar_colours xirr_group_mana_colours = {{0, 64, 160}, {64, 128, 255}};
const xirr_group_bar_colours xirr_group_move_colours = {{192, 192, 0}, {255, 255, 128}};

namespace {

constexpr xirr_rgb black = {0, 0, 0};
constexpr xirr_rgb white = {255, 255, 255};
constexpr xirr_rgb grey = {128, 128, 128};
constexpr xirr_rgb dark_grey = {64, 64, 64};
constexpr int bars_x = 4;

int fill_length(int w, int v, int m)
{
    // A maximum below 1 counts as 1 and the product is taken in 64 bits; e.g. w 100, v 30, m 40
    // gives 75, a value above the maximum fills w, a negative one gives 0.
    if (m < 1)
        m = 1;
    const int64_t n = (int64_t)v * w / m;
    return (int)std::max<int64_t>(0, std::min<int64_t>(n, w));
}

// The span of a bar and the column of its black notch pixel.
struct span {
    int a, b;
    bool drawn;
    int notch;
};

// The rows of the design's table: with placement 1 the remaining value
// fills from the left, with placement 2 from the right; inverted fills the
// missing part instead. An inverted span is drawn when a < b, a plain one
// when it is not empty (n > 0: the design's "always" turned its corners
// round for n = 0 and filled two columns). The notch column is taken before
// the span is kept within the bar's columns.
span span_of(int x, int w, int n, int placement, int inverted)
{
    // E.g. x 4, w 100, n 75: placement 1 fills columns 4..78 with the notch at 78, inverted
    // 78..103; placement 2 fills 29..103 with the notch at 29, inverted 4..29.
    span s;
    if (placement == 1 && !inverted)
        s = {x, x + n - 1, n > 0, x + n - 1};
    else if (placement == 1)
        s = {x + n - 1, x + w - 1, n < w, x + n - 1};
    else if (!inverted)
        s = {x + w - n, x + w - 1, n > 0, x + w - n};
    else
        s = {x, x + w - n, n < w, x + w - n};
    s.a = std::max(s.a, x);
    s.b = std::min(s.b, x + w - 1);
    return s;
}

void draw_entry(xirr_bitmap &bitmap, const xirr_group_member &m, const xirr_group_entry &e, int W,
                const xirr_group_look &look, const xirr_glyph_set *font)
{
    const int y = e.y, h = e.height, w = W - 2;
    const int bw = xirr_group_bar_width(w, look.style);
    const xirr_text_size name = xirr_measure_text(font, m.name.c_str());
    // The centres stay at row 1 or below; e.g. y 1, h 13, name height 15 gives 1 + (-2) / 2 = 0,
    // raised to 1.
    const int centred = std::max(1, y + (h - name.height) / 2);
    const int centred_low = std::max(1, y + 1 + (h - name.height) / 2);

    int name_x, name_y;
    // Style 1 puts the name right of the bars. Otherwise an unmarked name sits on the entry's top
    // row at the left or right edge, and a marked one is right-aligned with placement 2 but never
    // left of the bars.
    if (look.style == 1) {
        name_x = bw + 6;
        name_y = m.marker == 0 || look.placement == 2 ? centred_low : centred;
    } else if (m.marker == 0) {
        name_x = look.placement == 1 ? 3 : w - name.width;
        name_y = y;
    } else {
        name_x = look.placement == 1 ? bw + 6 : std::max(w - name.width, bw + 6);
        name_y = centred;
    }
    if (font)
        bitmap.DrawTextTransparent(*font, m.name.c_str(), name_x, name_y, white);

    if (m.marker != 0) {
        // E.g. h 13 gives bh 5 and step 6: rows y+1..y+5 and y+7..y+11; a tiny entry still gets
        // one-pixel bars two rows apart.
        int bh = (h - 3) / 2, step = bh + 1;
        if (bh < 1)
            bh = 1, step = 2;
        const int top = std::max(1, y + 1);
        xirr_draw_group_bar(bitmap, bars_x, top, bw, bh, m.hp, m.max_hp, xirr_group_health_colours, look,
                            XIRR_GROUP_SHADOW);
        xirr_draw_group_bar(bitmap, bars_x, top + step, bw, bh, m.move, m.max_move, xirr_group_move_colours,
                            look, XIRR_GROUP_SHADOW);
    } else if (look.style == 1) {
        int bh = (h - 4) / 3, step = bh + 1;
        if (bh < 1)
            bh = 1, step = 2;
        const int top = std::max(1, y + 2);
        xirr_draw_group_bar(bitmap, bars_x, top, bw, bh, m.hp, m.max_hp, xirr_group_health_colours, look,
                            XIRR_GROUP_SHADOW);
        xirr_draw_group_bar(bitmap, bars_x, top + step, bw, bh, m.mana, m.max_mana, xirr_group_mana_colours,
                            look, XIRR_GROUP_SHADOW);
        xirr_draw_group_bar(bitmap, bars_x, top + 2 * step, bw, bh, m.move, m.max_move,
                            xirr_group_move_colours, look, XIRR_GROUP_SHADOW);
    } else {
        const int bh = std::max(1, h / 4);
        // E.g. h 24 gives bh 6 and rows y+15..y+20, below the name on the top row; the bars are 3
        // columns apart.
        const int row = std::max(1, y + h - 3 * bh / 2);
        xirr_draw_group_bar(bitmap, bars_x, row, bw, bh, m.hp, m.max_hp, xirr_group_health_colours, look,
                            XIRR_GROUP_BOXED);
        xirr_draw_group_bar(bitmap, bars_x + bw + 3, row, bw, bh, m.mana, m.max_mana, xirr_group_mana_colours,
                            look, XIRR_GROUP_BOXED);
        xirr_draw_group_bar(bitmap, bars_x + 2 * (bw + 3), row, bw, bh, m.move, m.max_move,
                            xirr_group_move_colours, look, XIRR_GROUP_BOXED);
    }
}

}  // namespace

int xirr_group_bar_width(int w, int style)
{
    // E.g. w 98: style 1 gives 95 * 7 / 16 - 3 = 38, the other style 95 / 3 - 3 = 28.
    const int bw = style == 1 ? (w - 3) * 7 / 16 - 3 : (w - 3) / 3 - 3;
    return std::max(1, bw);
}

void xirr_draw_group_bar(xirr_bitmap &bitmap, int x, int y, int w, int h, int v, int m,
                         const xirr_group_bar_colours &colours, const xirr_group_look &look,
                         xirr_group_frame_style frame)
{
    if (v < 1 && m < 1)
        return;
    const int n = fill_length(w, v, m);
    const int P = look.placement == 2 ? 2 : 1;
    const int I = look.inverted ? 1 : 0;
    const xirr_rgb K = frame == XIRR_GROUP_BOXED ? grey : dark_grey;
    // The midline is drawn first, so the fill covers it and it shows only across the unfilled
    // part.
    if (frame == XIRR_GROUP_BOXED)
        bitmap.DrawLine(x + 1, y - 1 + h / 2, x + w - 2, y - 1 + h / 2, K);

    const span s = span_of(x, w, n, P, I);
    if (s.drawn) {
        // The fill covers rows y+1..y+h-2 and the edge colour the top row y; row y+h-1 is left to
        // the outline.
        bitmap.DrawFilledRectangle(s.a, y + 1, s.b, y + h - 2, colours.fill);
        bitmap.DrawLine(s.a, y, s.b, y, colours.edge);
    }
    bitmap.SetPixel(s.notch, y, black);

    if (frame == XIRR_GROUP_SHADOW) {
        if (P == 1 && I == 0) {
            bitmap.DrawLine(x - 1, y - 1, x - 1, y + h - 1, K);
            bitmap.DrawLine(x, y + h - 1, x + w - 2, y + h - 1, K);
        } else if (P == 1) {
            bitmap.DrawLine(x + w - 1, y, x + w - 1, y + h - 1, K);
            bitmap.DrawLine(x, y + h - 1, x + w - 2, y + h - 1, K);
        } else if (I == 0) {
            bitmap.DrawLine(x + w, y - 1, x + w, y + h - 1, K);
            bitmap.DrawLine(x + 1, y + h - 1, x + w - 1, y + h - 1, K);
        } else {
            bitmap.DrawLine(x - 1, y, x - 1, y + h - 1, K);
            bitmap.DrawLine(x, y + h - 1, x + w - 1, y + h - 1, K);
        }
    } else {
        // Boxed bars get a second notch pixel on the fill's last row, at the bar's right end when
        // placement 1 is inverted.
        bitmap.SetPixel(P == 1 && I == 1 ? x + w - 1 : s.notch, y + h - 2, black);
        const int left = P == 1 ? x - 1 : x;
        bitmap.DrawLine(left, y - 1, left, y + h - 1, K);
        bitmap.DrawLine(left + w, y - 1, left + w, y + h - 1, K);
    }
}

void xirr_paint_group(xirr_bitmap &bitmap, const std::vector<xirr_group_member> &members,
                      const std::vector<xirr_group_entry> &entries, const xirr_group_look &look,
                      const xirr_glyph_set *font)
{
    const int W = bitmap.GetWidth();
    const int H = bitmap.GetHeight();
    bitmap.Clear(black);
    for (size_t i = 0; i < members.size() && i < entries.size(); ++i) {
        if (entries[i].separator_y >= 0)
            bitmap.DrawLine(2, entries[i].separator_y, W - 3, entries[i].separator_y, look.frame);
        draw_entry(bitmap, members[i], entries[i], W, look, font);
    }
    // The frame is drawn after the entries, so it covers any text or line that reached the edge.
    bitmap.DrawLine(1, 0, W - 2, 0, look.frame);
    bitmap.DrawLine(1, H - 1, W - 2, H - 1, look.frame);
    bitmap.DrawLine(0, 1, 0, H - 2, look.frame);
    bitmap.DrawLine(W - 1, 1, W - 1, H - 2, look.frame);
    // The corners are set black last, so the frame looks cut off at each corner whatever was drawn
    // there.
    for (int corner_x : {0, W - 1})
        for (int corner_y : {0, H - 1})
            bitmap.SetPixel(corner_x, corner_y, black);
}
