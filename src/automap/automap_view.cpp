/*
 * Draws the view: black when logged out, a white square while a transition runs, and otherwise the
 * picture at the slide's offset with a marker on the centre room and, while the mouse is over the
 * view, the ten arrows. A hover number links the mouse to the arrows: 1..10 means directions[hover
 * - 1], and 0 means none.
 */
#include "automap/automap_view.h"

#include "automap/automap_palette.h"
#include "foundation/compass.h"
#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr xirr_rgb black = {0, 0, 0};
constexpr xirr_rgb white = {255, 255, 255};

// Fields: label, exit bit, drawing angle and walk command. The order fixes the hover numbers: the
// eight compass entries run clockwise from east, as xirr_automap_hover_at counts them, then down
// and up.
constexpr xirr_automap_direction directions[XIRR_AUTOMAP_DIRECTIONS] = {
    {"E", 4, 90, "east"},         {"SE", 8, 135, "southeast"}, {"S", 16, 180, "south"},
    {"SW", 32, -135, "southwest"}, {"W", 64, 270, "west"},      {"NW", 128, -45, "northwest"},
    {"N", 1, 0, "north"},         {"NE", 2, 45, "northeast"},  {"D", 512, 180, "down"},
    {"U", 256, 0, "up"},
};

void square(xirr_bitmap &b, int a, int c, xirr_rgb colour)
{
    b.DrawLine(a, a, c, a, colour);
    b.DrawLine(c, a, c, c, colour);
    b.DrawLine(c, c, a, c, colour);
    b.DrawLine(a, c, a, a, colour);
}

void diamond(xirr_bitmap &b, int c, int m, xirr_rgb colour)
{
    b.DrawLine(c, c - m, c + m, c, colour);
    b.DrawLine(c + m, c, c, c + m, colour);
    b.DrawLine(c, c + m, c - m, c, colour);
    b.DrawLine(c - m, c, c, c - m, colour);
}

struct arrow_colours {
    xirr_rgb outline, fill, label;
};

arrow_colours colours_for(int exit, int hovered)
{
    if (exit)
        return {white, hovered ? xirr_rgb{64, 160, 64} : xirr_rgb{32, 64, 32}, white};
    if (hovered)
        return {{128, 128, 128}, {64, 32, 32}, white};
    return {{96, 96, 96}, {32, 32, 32}, {96, 96, 96}};
}

int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// An arrow of size pointing at angle degrees (0 up, clockwise) about (x, y),
// with a one-pixel black halo around its edges.
void arrow(xirr_bitmap &b, int x, int y, int size, int angle, const arrow_colours &c)
{
    // u is a quarter of size. R points to the arrow's right and B backwards, so at angle 0 the tip
    // is 4u up, the wings are 4u to either side and the tail is 3u down.
    const int u = size / 4;
    const double theta = angle * 3.14159265358979323846 / 180.0;
    const xirr_point R = {nearest(u * std::cos(theta)), nearest(u * std::sin(theta))};
    const xirr_point B = {nearest(-u * std::sin(theta)), nearest(u * std::cos(theta))};
    const xirr_point corners[7] = {
        {-4 * B.x, -4 * B.y},
        {4 * R.x, 4 * R.y},
        {2 * R.x, 2 * R.y},
        {2 * R.x + 3 * B.x, 2 * R.y + 3 * B.y},
        {-2 * R.x + 3 * B.x, -2 * R.y + 3 * B.y},
        {-2 * R.x, -2 * R.y},
        {-4 * R.x, -4 * R.y},
    };
    // Black outlines shifted a pixel each way, with the polygon drawn over them, leave a one-pixel
    // black halo.
    static const int shifts[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto &s : shifts)
        for (int i = 0; i < 7; ++i) {
            const xirr_point &p = corners[i], &q = corners[(i + 1) % 7];
            b.DrawLine(x + p.x + s[0], y + p.y + s[1], x + q.x + s[0], y + q.y + s[1], black);
        }
    b.DrawPolygon(corners, 7, x, y, c.outline, c.fill);
}

void overlay_arrows(xirr_bitmap &b, int S, int exits, int hover, const xirr_glyph_set *labels)
{
    // d = r5 × 0.71 puts the diagonal arrows on the same circle as the straight ones. Down and up
    // sit at 92 % of the side, inside the corners that hover_at tests.
    const int c = S / 2, r5 = S * 41 / 100, d = r5 * 71 / 100;
    const int big = S * 20 / 250, small = S / 10;
    const struct {
        int x, y, size;
    } places[XIRR_AUTOMAP_DIRECTIONS] = {
        {c + r5, c, big},    {c + d, c + d, small}, {c, c + r5, big},
        {c - d, c + d, small}, {c - r5, c, big},    {c - d, c - d, small},
        {c, c - r5, big},    {c + d, c - d, small}, {S * 92 / 100, S * 92 / 100, big},
        {S * 92 / 100, S * 8 / 100, big},
    };
    for (int i = 0; i < XIRR_AUTOMAP_DIRECTIONS; ++i) {
        const xirr_automap_direction &dir = directions[i];
        const arrow_colours colours = colours_for(exits & dir.mask_bit, hover == i + 1);
        arrow(b, places[i].x, places[i].y, places[i].size, dir.angle, colours);
        if (!labels)
            continue;
        int tw = 0, th = 0;
        labels->text_extent(dir.label, &tw, &th);
        b.DrawTextTransparent(*labels, dir.label, places[i].x - tw / 2, places[i].y - th / 2, colours.label);
    }
}

}  // namespace

const xirr_automap_direction *xirr_automap_direction_at(int hover)
{
    if (hover < 1 || hover > XIRR_AUTOMAP_DIRECTIONS)
        return nullptr;
    return &directions[hover - 1];
}

int xirr_automap_hover_at(int x, int y, int side, int pitch)
{
    // Corners come first: at side 201, x from 168 with y from 168 is down (9), and with y up to 32
    // it is up (10).
    if (x >= side * 84 / 100) {
        if (y >= side * 84 / 100)
            return 9;
        if (y <= side * 16 / 100)
            return 10;
    }
    const int dx = x - side / 2, dy = y - side / 2;
    if (std::abs(dx) <= pitch + 1 && std::abs(dy) <= pitch + 1)
        return 0;
    // Screen y grows downwards, so the counter-clockwise compass angle of
    // (dx, dy) grows clockwise on the screen, from 0 at the right.
    const int hover = (compass_angle(dx, dy) + 22) / 45 + 1;
    // (angle + 22) / 45 + 1 rounds to the nearest 45 degrees: 30 gives 2, southeast, and 340 gives
    // 9, folded back to east.
    return hover == 9 ? 1 : hover;
}

void xirr_automap_draw_view(xirr_bitmap &view, const xirr_bitmap &picture, const xirr_automap_model &model,
                            int logged_in, const xirr_automap_overlay &overlay, const xirr_glyph_set *labels)
{
    const int S = view.GetWidth();
    const int P = model.pitch();
    view.Clear(black);
    if (!logged_in)
        return;
    if (const int c = model.transition_counter()) {
        // The square's half side is counter × P, drawn three pixels thick inwards: counter 3 at
        // pitch 11 and side 201 gives corners at 67 and 133.
        const int a = S / 2 - c * P, b = a + 2 * c * P;
        for (int i = 0; i < 3; ++i)
            square(view, a + i, b - i, white);
        return;
    }
    const int T = xirr_automap_picture_side(P);
    // At pitch 11 and side 201, T is 253 and the picture goes to -27, so pixel 127, the middle of
    // cell 11, lands on view pixel 100; a positive scroll_x moves it left.
    view.DrawBitmapIgnoreAlpha(picture, S / 2 - T / 2 - model.scroll_x() - 1, S / 2 - T / 2 - model.scroll_y() - 1);

    xirr_rgb marker = white;
    const xirr_automap_cell &here = model.grid().at(XIRR_AUTOMAP_CENTRE, XIRR_AUTOMAP_CENTRE);
    if (here.key) {
        const xirr_rgb m = xirr_terrain_colours_for(here.terrain).main;
        // Each marker channel is full where the room's colour is below 176, else zero; with no
        // room there the marker stays white.
        marker = {m.r < 176 ? 255 : 0, m.g < 176 ? 255 : 0, m.b < 176 ? 255 : 0};
    }
    diamond(view, S / 2, P / 2, marker);
    diamond(view, S / 2, P / 2 - 1, marker);

    if (overlay.shown)
        overlay_arrows(view, S, model.exit_mask(), overlay.hover, labels);
}
