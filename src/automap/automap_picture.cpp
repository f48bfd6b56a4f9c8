/*
 * Paints the terrain picture in layers, one pass of painter each, in the order draw lists them, so
 * a later layer covers an earlier one where they overlap: tiles, bands, speckles, diagonal wedges,
 * roads and trails, marks, and last the door and wall bars. Rooms are the odd-coordinate cells
 * with a non-zero key. The even cells between them hold the links, and the even-even corners hold
 * the diagonal links. painter keeps the bitmap and grid by reference for its short life.
 */
#include "automap/automap_picture.h"

#include "automap/automap_palette.h"
#include "gfx/xirr_bitmap.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr int N = XIRR_AUTOMAP_CELLS;
constexpr xirr_rgb black = {0, 0, 0};
constexpr xirr_rgb white = {255, 255, 255};
constexpr xirr_rgb green_bar = {0, 128, 0};
constexpr xirr_rgb red_bar = {192, 0, 0};

class painter {
public:
    painter(xirr_bitmap &b, const xirr_automap_grid &g, int pitch) : b_(b), g_(g), P(pitch), h(pitch / 2) {}

    void draw()
    {
        tiles();
        blends();
        corner_blends();
        speckles();
        diagonal_passages();
        paths(0);
        paths(1);
        marks();
        bars();
    }

private:
    const xirr_automap_cell &cell(int x, int y) const { return g_.at(x, y); }
    // Off-grid coordinates count as no room, so neighbour lookups may step past the edges.
    int room(int x, int y) const { return x >= 0 && y >= 0 && x < N && y < N && cell(x, y).key != 0; }
    xirr_rgb main(int x, int y) const
    {
        return room(x, y) ? xirr_terrain_colours_for(cell(x, y).terrain).main : black;
    }
    int centre(int c) const { return xirr_automap_room_centre(c, P); }

    void tiles()
    {
        for (int y = 1; y < N; y += 2)
            for (int x = 1; x < N; x += 2)
                if (room(x, y)) {
                    // Tiles are 2P wide and start h - 1 pixels before the room cell, so rooms two
                    // cells apart abut: at pitch 11, room 1 covers pixels 7..28 and room 3 covers
                    // 29..50.
                    const int x0 = x * P - h + 1, y0 = y * P - h + 1;
                    b_.DrawFilledRectangle(x0, y0, x0 + 2 * P - 1, y0 + 2 * P - 1, main(x, y));
                }
    }

    // Colour bands across the boundaries, so neighbouring terrains merge.
    void blends()
    {
        // Three-pixel bands on the inner boundary rows 2..20 straddle the joint of the tiles above
        // and below: at pitch 11, y = 2 gives rows 27..29 over a joint between 28 and 29, and x =
        // 1 gives columns 9..26, inside tile columns 7..28.
        for (int y = 2; y <= 20; y += 2)
            for (int x = 1; x < N; x += 2)
                if (room(x, y - 1) || room(x, y + 1))
                    b_.DrawYGradientRectangle(x * P - h + 3, y * P + h, x * P + 3 * P / 2 - 1, y * P + h + 2,
                                              main(x, y - 1), main(x, y + 1));
        for (int y = 1; y < N; y += 2)
            for (int x = 2; x <= 20; x += 2)
                if (room(x - 1, y) || room(x + 1, y))
                    b_.DrawXGradientRectangle(x * P + h, y * P - h + 3, x * P + h + 2, y * P + 3 * P / 2 - 1,
                                              main(x - 1, y), main(x + 1, y));
    }

    void corner_blends()
    {
        for (int y = 2; y <= 20; y += 2)
            for (int x = 2; x <= 20; x += 2) {
                if (!room(x - 1, y - 1) && !room(x + 1, y - 1) && !room(x - 1, y + 1) && !room(x + 1, y + 1))
                    continue;
                const xirr_rgb ul = main(x - 1, y - 1), ur = main(x + 1, y - 1);
                const xirr_rgb dl = main(x - 1, y + 1), dr = main(x + 1, y + 1);
                // mix moves step quarters from a to b, dividing before multiplying: 0 to 255 gives
                // 63, 126 and 189. The 3 x 3 patch where two bands cross blends down the left and
                // right columns first, then across, so each pixel mixes all four rooms.
                auto mix = [](int a, int b, int step) { return a + step * ((b - a) / 4); };
                for (int j = 0; j < 3; ++j) {
                    const xirr_rgb left = {mix(ul.r, dl.r, j + 1), mix(ul.g, dl.g, j + 1), mix(ul.b, dl.b, j + 1)};
                    const xirr_rgb right = {mix(ur.r, dr.r, j + 1), mix(ur.g, dr.g, j + 1), mix(ur.b, dr.b, j + 1)};
                    for (int i = 0; i < 3; ++i)
                        b_.SetPixel(x * P + h + i, y * P + h + j, mix(left.r, right.r, i + 1),
                                    mix(left.g, right.g, i + 1), mix(left.b, right.b, i + 1));
                }
            }
    }

    void speckles()
    {
        // At pitch 11, span is 19 and n is 361 / 32 = 11: eleven light and eleven dark speckles
        // per room.
        const int span = 2 * P - 3;
        const int n = span * span / 32;
        for (int y = 1; y < N; y += 2)
            for (int x = 1; x < N; x += 2) {
                if (!room(x, y))
                    continue;
                const xirr_terrain_colours &c = xirr_terrain_colours_for(cell(x, y).terrain);
                // Seeding with the room's key fixes each room's speckles whatever was drawn
                // before.
                srand(static_cast<unsigned>(cell(x, y).key));
                for (int i = 0; i < 2 * n; ++i) {
                    const long r1 = rand(), r2 = rand();
                    // The low 15 bits of a draw, times span and shifted right by 15, give an
                    // offset of 0..span - 1 from one pixel inside the tile.
                    b_.SetPixel(x * P - h + 2 + static_cast<int>(((r1 & 0x7FFF) * span) >> 15),
                                y * P - h + 2 + static_cast<int>(((r2 & 0x7FFF) * span) >> 15),
                                i < n ? c.light : c.dark);
                }
            }
    }

    // A boundary joins when its link is non-zero.
    int joined(int x, int y) const { return cell(x, y).link != 0; }

    // A strip from corner (x0, y0) to (x1, y1) at 45 degrees, filled by
    // lines moved sideways, with a white edge on each side.
    void wedge(int x0, int y0, int x1, int y1, xirr_rgb from, xirr_rgb to, int value)
    {
        // t is a quarter pitch rounded down: at pitch 11 there are five gradient lines at offsets
        // -2..2, with white edges at -3 and 3.
        const int t = h / 2;
        for (int k = -t; k <= t; ++k)
            b_.DrawGradientLine(x0 + k, y0, x1 + k, y1, from, to);
        b_.DrawLine(x0 - t - 1, y0, x1 - t - 1, y1, white);
        b_.DrawLine(x0 + t + 1, y0, x1 + t + 1, y1, white);
        if (value != XIRR_LINK_GREEN_DOOR && value != XIRR_LINK_RED_DOOR)
            return;
        // A bar across the middle: the strip's other diagonal, two pixels thick.
        const xirr_rgb colour = value == XIRR_LINK_GREEN_DOOR ? green_bar : red_bar;
        // s = t + 1 lets the door bar reach the white edges; it runs along the other diagonal
        // through the middle, as two lines one pixel apart.
        const int mx = (x0 + x1) / 2, my = (y0 + y1) / 2, s = t + 1;
        const int sx = (x1 > x0) == (y1 > y0) ? 1 : -1;   // the strip's slope sign
        for (int d = 0; d < 2; ++d)
            b_.DrawLine(mx - s + d, my + sx * s, mx + s + d, my - sx * s, colour);
    }

    void diagonal_passages()
    {
        for (int y = 2; y <= 20; y += 2)
            for (int x = 2; x <= 20; x += 2) {
                const int falling = g_.falling(x, y), rising = g_.rising(x, y);
                if (falling == XIRR_LINK_WALL && rising == XIRR_LINK_WALL)
                    continue;
                // A wedge runs h pixels each way from the corner's middle pixel. It is skipped
                // when a two-step route round the corner, through one shared neighbour, already
                // has both of its edge links non-zero.
                const int cx = centre(x), cy = centre(y);   // the corner's middle pixel
                // Top left to bottom right, unless a neighbour joins them already.
                if (falling && falling != XIRR_LINK_WALL && room(x - 1, y - 1) && room(x + 1, y + 1) &&
                    !(joined(x, y - 1) && joined(x + 1, y)) && !(joined(x - 1, y) && joined(x, y + 1)))
                    wedge(cx - h, cy - h, cx + h, cy + h, main(x - 1, y - 1), main(x + 1, y + 1), falling);
                if (rising && rising != XIRR_LINK_WALL && room(x + 1, y - 1) && room(x - 1, y + 1) &&
                    !(joined(x, y - 1) && joined(x - 1, y)) && !(joined(x + 1, y) && joined(x, y + 1)))
                    wedge(cx + h, cy - h, cx - h, cy + h, main(x + 1, y - 1), main(x - 1, y + 1), rising);
            }
    }

    int on_path(int x, int y) const { return room(x, y) && (cell(x, y).flags & (XIRR_ROOM_ROAD | XIRR_ROOM_TRAIL)); }

    // A road or trail from room a to room b over a link. Pass 0 draws the
    // roads' light sides, pass 1 their dark middles and the trails, so a
    // crossing keeps its middles whole. Each pass seeds the generator the
    // same way and so walks the same wobble.
    void path(int ax, int ay, int bx, int by, int link, unsigned seed, int pass)
    {
        if (!on_path(ax, ay) || !on_path(bx, by) || link == XIRR_LINK_WALL)
            return;
        // A road needs road rooms at both ends; any other pair draws a trail, which pass 0 skips.
        const int road = (cell(ax, ay).flags & XIRR_ROOM_ROAD) && (cell(bx, by).flags & XIRR_ROOM_ROAD);
        if (!road && pass == 0)
            return;
        srand(seed);
        const int x0 = centre(ax), y0 = centre(ay), x1 = centre(bx), y1 = centre(by);
        const int dx = x1 - x0, dy = y1 - y0;
        // Horizontal paths step along x and wobble in y; the others step along y and wobble in x.
        // Rooms two cells apart give n = 2P steps, 22 at pitch 11.
        const int horizontal = dy == 0;
        const int n = std::abs(horizontal ? dx : dy);
        int wobble = 0;
        for (int i = 0; i <= n; ++i) {
            const int r = rand();
            // Both bits of 0x300 are clear in about one draw in four. The wobble then moves by -1,
            // 0 or 1 within 0..2, and the cap by the nearer end holds it at 0 at both ends.
            if ((r & 0x300) == 0)   // a step sideways about every fourth pixel
                wobble = std::max(0, std::min(2, wobble + (r >> 4) % 3 - 1));
            wobble = std::min(wobble, std::min(i, n - i));   // the ends stay on the centres
            const int x = x0 + (n ? dx * i / n : 0) + (horizontal ? 0 : wobble);
            const int y = y0 + (n ? dy * i / n : 0) + (horizontal ? wobble : 0);
            if (road) {
                if (pass == 0) {
                    // Light sides go one pixel either side, across the direction of travel. Pass 1
                    // then lays every dark middle, so no road's side covers another road's middle.
                    b_.SetPixel(horizontal ? x : x - 1, horizontal ? y - 1 : y, XIRR_ROAD_LIGHT);
                    b_.SetPixel(horizontal ? x : x + 1, horizontal ? y + 1 : y, XIRR_ROAD_LIGHT);
                } else {
                    b_.SetPixel(x, y, XIRR_ROAD_DARK);
                }
            } else if (rand() & 0xF0) {
                b_.SetPixel(x, y, XIRR_ROAD_DARK);
            }
        }
    }

    void paths(int pass)
    {
        for (int y = 1; y < N; y += 2)
            for (int x = 1; x < N; x += 2) {
                if (!on_path(x, y))
                    continue;
                // Only the paths right, down and along the two downward diagonals are drawn, so
                // each pair is drawn once, from its upper or left room.
                const unsigned key = static_cast<unsigned>(cell(x, y).key);
                auto other = [&](int ox, int oy) { return static_cast<unsigned>(cell(ox, oy).key); };
                if (x + 2 < N)
                    path(x, y, x + 2, y, cell(x + 1, y).link, key ^ other(x + 2, y), pass);
                if (y + 2 < N)
                    path(x, y, x, y + 2, cell(x, y + 1).link, (2 * key) ^ other(x, y + 2), pass);
                if (x + 2 < N && y + 2 < N)
                    path(x, y, x + 2, y + 2, g_.falling(x + 1, y + 1), (2 * key) ^ other(x + 2, y + 2), pass);
                if (x - 2 >= 0 && y + 2 < N)
                    path(x, y, x - 2, y + 2, g_.rising(x - 1, y + 1), (2 * key) ^ other(x - 2, y + 2), pass);
            }
    }

    void marks()
    {
        // r = P - 2 keeps the marks inside the tile, and t = P / 3 is the length of a chevron arm;
        // each chevron is drawn twice, one pixel apart, and a star replaces both.
        const int r = P - 2;
        const int t = P / 3;
        for (int y = 1; y < N; y += 2)
            for (int x = 1; x < N; x += 2) {
                if (!room(x, y))
                    continue;
                const int flags = cell(x, y).flags;
                const int cx = centre(x), cy = centre(y);
                if (flags & XIRR_ROOM_STAR) {
                    star(cx, cy, r);
                    continue;
                }
                if (flags & XIRR_ROOM_UP)
                    for (int d = 0; d < 2; ++d) {
                        b_.DrawLine(cx, cy - r + d, cx - t, cy - r + t + d, black);
                        b_.DrawLine(cx, cy - r + d, cx + t, cy - r + t + d, black);
                    }
                if (flags & XIRR_ROOM_DOWN)
                    for (int d = 0; d < 2; ++d) {
                        b_.DrawLine(cx, cy + r - d, cx - t, cy + r - t - d, black);
                        b_.DrawLine(cx, cy + r - d, cx + t, cy + r - t - d, black);
                    }
            }
    }

    // Eight lines through the points a star's compass steps of 135 degrees reach.
    void star(int cx, int cy, int r)
    {
        // a is 135 degrees in radians. The ninth point, at 1080 degrees, is the first again, so
        // eight lines close the star, starting straight above the centre.
        const double a = 2.3561944901925003;
        xirr_point q[9];
        for (int k = 0; k <= 8; ++k) {
            double s = std::sin(k * a), c = std::cos(k * a);
            if (k == 1) {
                s = 0.7071067811864377;
                c = -0.7071067811866574;
            }
            q[k] = {cx - static_cast<int>(r * s), cy - static_cast<int>(r * c)};
        }
        for (int k = 0; k < 8; ++k)
            b_.DrawLine(q[k].x, q[k].y, q[k + 1].x, q[k + 1].y, black);
    }

    void bars()
    {
        // Bars lie on the middle pixel row y P + h + 1 of each horizontal boundary, outer rows
        // included: one coloured line for a door, or three white lines for a wall with the middle
        // one a pixel longer at each end.
        for (int y = 0; y < N; y += 2)
            for (int x = 1; x < N; x += 2) {
                const int link = cell(x, y).link, at = y * P + h + 1;
                if (link == XIRR_LINK_GREEN_DOOR || link == XIRR_LINK_RED_DOOR) {
                    b_.DrawLine(x * P + 1, at, x * P + P, at, link == XIRR_LINK_GREEN_DOOR ? green_bar : red_bar);
                } else if (link == XIRR_LINK_WALL) {
                    b_.DrawLine(x * P + 1, at - 1, x * P + P, at - 1, white);
                    b_.DrawLine(x * P, at, x * P + P + 1, at, white);
                    b_.DrawLine(x * P + 1, at + 1, x * P + P, at + 1, white);
                }
            }
        for (int y = 1; y < N; y += 2)
            for (int x = 0; x < N; x += 2) {
                const int link = cell(x, y).link, at = x * P + h + 1;
                if (link == XIRR_LINK_GREEN_DOOR || link == XIRR_LINK_RED_DOOR) {
                    b_.DrawLine(at, y * P + 1, at, y * P + P, link == XIRR_LINK_GREEN_DOOR ? green_bar : red_bar);
                } else if (link == XIRR_LINK_WALL) {
                    b_.DrawLine(at - 1, y * P + 1, at - 1, y * P + P, white);
                    b_.DrawLine(at, y * P, at, y * P + P + 1, white);
                    b_.DrawLine(at + 1, y * P + 1, at + 1, y * P + P, white);
                }
            }
    }

    xirr_bitmap &b_;
    const xirr_automap_grid &g_;
    const int P;
    const int h;
};

}  // namespace

void xirr_automap_draw_picture(xirr_bitmap &picture, const xirr_automap_grid &grid, int pitch, int logged_in)
{
    // Clearing comes before the early return, so a logged-out picture is plain black, not a stale
    // map.
    picture.Clear(black);
    if (!logged_in)
        return;
    painter(picture, grid, pitch).draw();
}
