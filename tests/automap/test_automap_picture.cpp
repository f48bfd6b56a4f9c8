// The automap's pictures: the terrain picture is the same every time a map
// is drawn, tiles, bars, roads and marks land where the cells say, the view
// centres the player's room and slides the picture, and the arrows' hit
// test and the title follow their rules.
#include "automap/automap_picture.h"
#include "automap/automap_title.h"
#include "automap/automap_view.h"

#include "automap/automap_palette.h"
#include "automap_payload.h"
#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

xirr_rgb pixel(const xirr_bitmap &b, int x, int y)
{
    uint8_t p[4] = {0, 0, 0, 0};
    b.GetPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

bool same_pixels(const xirr_bitmap &a, const xirr_bitmap &b)
{
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    for (int y = 0; y < a.GetHeight(); ++y)
        if (memcmp(a.GetRow(y), b.GetRow(y), a.GetStride()) != 0)
            return false;
    return true;
}

xirr_bitmap picture_of(const xirr_automap_grid &g, int pitch, int logged_in = 1)
{
    const int side = xirr_automap_picture_side(pitch) + 1;
    xirr_bitmap b(side, side);
    xirr_automap_draw_picture(b, g, pitch, logged_in);
    return b;
}

int count(const xirr_bitmap &b, xirr_rgb colour)
{
    int n = 0;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            n += pixel(b, x, y) == colour;
    return n;
}

// A colour as full ink of it lands on black: 255 / 256 of it.
xirr_rgb ink(xirr_rgb c)
{
    return {c.r * 255 / 256, c.g * 255 / 256, c.b * 255 / 256};
}

// A font whose every glyph is a 5 x 7 block of full ink.
class block_font : public xirr_glyph_set {
public:
    block_font()
    {
        for (int code = XIRR_GLYPH_FIRST; code <= XIRR_GLYPH_LAST; ++code) {
            xirr_glyph *g = slot(code);
            g->create(5, 7);
            for (int y = 0; y < 7; ++y)
                memset(g->row(y), 255, 5);
        }
    }
};

TEST(AutomapPicture, TheSameMapAlwaysDrawsTheSame)
{
    const xirr_automap_grid village = automap_village();
    for (int pitch : {7, 11, 15}) {
        const xirr_bitmap first = picture_of(village, pitch);
        // Another map in between leaves the C generator elsewhere.
        xirr_automap_grid other = village;
        other.at(11, 11).key = 33;
        picture_of(other, pitch);
        EXPECT_TRUE(same_pixels(first, picture_of(village, pitch))) << pitch;
    }
}

TEST(AutomapPicture, TilesBarsAndRoadsWhereTheCellsSay)
{
    const int P = 11, h = P / 2;
    const xirr_bitmap b = picture_of(automap_village(), P);
    // The player's room: mostly its terrain's colour, with speckles.
    const xirr_terrain_colours &grass = xirr_terrain_colours_for(4);
    int grass_pixels = 0, speckles = 0;
    for (int y = 11 * P - h + 1; y < 11 * P - h + 1 + 2 * P; ++y)
        for (int x = 11 * P - h + 1; x < 11 * P - h + 1 + 2 * P; ++x) {
            grass_pixels += pixel(b, x, y) == grass.main;
            speckles += pixel(b, x, y) == grass.dark || pixel(b, x, y) == grass.light;
        }
    EXPECT_GT(grass_pixels, 2 * P * 2 * P / 3);
    EXPECT_GT(speckles, 0);
    // The wall north of the player: three white lines across the boundary.
    const int wall_y = 10 * P + h + 1;
    for (int x = 11 * P + 1; x <= 11 * P + P; ++x)
        for (int dy = -1; dy <= 1; ++dy)
            EXPECT_EQ(pixel(b, x, wall_y + dy), (xirr_rgb{255, 255, 255})) << x << "," << dy;
    // The green door east: one green line down the boundary.
    const int door_x = 12 * P + h + 1;
    for (int y = 11 * P + 1; y <= 11 * P + P; ++y)
        EXPECT_EQ(pixel(b, door_x, y), (xirr_rgb{0, 128, 0}));
    // The road east between the two road rooms: its dark middle reaches
    // both room centres.
    EXPECT_EQ(pixel(b, xirr_automap_room_centre(13, P), xirr_automap_room_centre(11, P)), XIRR_ROAD_DARK);
    EXPECT_EQ(pixel(b, xirr_automap_room_centre(15, P), xirr_automap_room_centre(11, P)), XIRR_ROAD_DARK);
    EXPECT_GT(count(b, XIRR_ROAD_LIGHT), 4 * P);
    // Nothing where no room is.
    EXPECT_EQ(pixel(b, 2 * P, 2 * P), (xirr_rgb{0, 0, 0}));
    // Not logged in: black only.
    xirr_bitmap dark = picture_of(automap_village(), P, 0);
    EXPECT_EQ(count(dark, {0, 0, 0}), dark.GetWidth() * dark.GetHeight());
}

TEST(AutomapPicture, RoomsOfUnknownTerrainDrawGrey)
{
    xirr_automap_grid g;
    g.clear();
    g.at(11, 11).key = 1;
    g.at(11, 11).terrain = 99;
    const xirr_bitmap b = picture_of(g, 11);
    EXPECT_GT(count(b, {64, 64, 64}), 200);
}

xirr_bitmap view_of(const xirr_automap_model &m, const xirr_bitmap &picture, xirr_automap_overlay overlay = {},
                    const xirr_glyph_set *labels = nullptr)
{
    const int S = xirr_automap_view_side(m.pitch());
    xirr_bitmap view(S, S);
    xirr_automap_draw_view(view, picture, m, 1, overlay, labels);
    return view;
}

TEST(AutomapView, TheViewCentresThePlayersRoomAndSlides)
{
    xirr_automap_model m;
    const std::string map = automap_payload('B', automap_village());
    m.receive_map(map.data(), map.size());
    const int P = m.pitch(), S = xirr_automap_view_side(P), c = S / 2;
    const xirr_bitmap picture = picture_of(m.grid(), P);
    // At rest the view's middle shows the player's room centre; while the
    // slide starts it shows the room one step west (scroll x = -2P).
    const int room = xirr_automap_room_centre(11, P);
    const xirr_bitmap start = view_of(m, picture);
    EXPECT_EQ(pixel(start, c + 3, c - 3), pixel(picture, room - 2 * P + 3, room - 3));
    while (m.animating())
        m.step(1);
    const xirr_bitmap end = view_of(m, picture);
    for (int y = 0; y < S; y += 7)
        for (int x = 0; x < S; x += 7) {
            if (std::abs(x - c) <= P / 2 && std::abs(y - c) <= P / 2)
                continue;   // the marker
            ASSERT_EQ(pixel(end, x, y), pixel(picture, room - c + x, room - c + y)) << x << "," << y;
        }
    // A map drawn directly at the end position looks the same as the slid one.
    xirr_automap_model direct;
    const std::string still = automap_payload('@', automap_village());
    direct.receive_map(still.data(), still.size());
    EXPECT_TRUE(same_pixels(end, view_of(direct, picture)));
}

TEST(AutomapView, TheMarkerContrastsWithTheRoom)
{
    struct {
        int terrain, key;
        xirr_rgb marker;
    } cases[] = {
        {31, 1, {0, 0, 0}},        // white room: black marker
        {4, 1, {255, 0, 255}},     // (0,192,0): green off
        {4, 0, {255, 255, 255}},   // no room: white
    };
    for (const auto &c : cases) {
        xirr_automap_grid g;
        g.clear();
        g.at(11, 11).terrain = c.terrain;
        g.at(11, 11).key = c.key;
        xirr_automap_model m;
        const std::string map = automap_payload('@', g);
        m.receive_map(map.data(), map.size());
        const xirr_bitmap view = view_of(m, picture_of(m.grid(), m.pitch()));
        const int S = view.GetWidth();
        EXPECT_EQ(pixel(view, S / 2, S / 2 - m.pitch() / 2), c.marker) << c.terrain;
        EXPECT_EQ(pixel(view, S / 2 + m.pitch() / 2 - 1, S / 2), c.marker) << c.terrain;
    }
}

TEST(AutomapView, TransitionsDrawNestedSquares)
{
    xirr_automap_model m;
    const std::string map = automap_payload('@', automap_village(), 2);
    m.receive_map(map.data(), map.size());
    const xirr_bitmap view = view_of(m, picture_of(m.grid(), m.pitch()));
    const int S = view.GetWidth(), a = S / 2 - 9 * m.pitch();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pixel(view, S / 2, a + i), (xirr_rgb{255, 255, 255})) << i;
    EXPECT_EQ(pixel(view, S / 2, a + 3), (xirr_rgb{0, 0, 0}));
    EXPECT_EQ(pixel(view, S / 2, S / 2), (xirr_rgb{0, 0, 0}));
}

TEST(AutomapView, ArrowsLightTheExitsAndTheHoveredOne)
{
    xirr_automap_model m;
    m.set_exits(4);   // east only
    const xirr_bitmap picture = picture_of(m.grid(), m.pitch(), 1);
    xirr_automap_overlay overlay;
    overlay.shown = 1;
    overlay.hover = 5;   // west, no exit there
    block_font font;
    const xirr_bitmap view = view_of(m, picture, overlay, &font);
    EXPECT_GT(count(view, {32, 64, 32}), 20);    // the east arrow: an exit
    EXPECT_GT(count(view, {64, 32, 32}), 20);    // the hovered west arrow
    EXPECT_GT(count(view, {32, 32, 32}), 100);   // the eight others
    EXPECT_EQ(count(view, {64, 160, 64}), 0);
    // The east label is white on the arrow at (c + r5, c).
    const int S = view.GetWidth(), c = S / 2;
    EXPECT_EQ(pixel(view, c + S * 41 / 100, c), ink({255, 255, 255}));
}

TEST(AutomapView, HoverFollowsThePointer)
{
    const int S = 201, P = 11, c = S / 2;
    struct {
        int x, y, hover;
    } cases[] = {
        {c, c, 0},           {c + 12, c, 0},       {c + 13, c, 1},       {c + 50, c + 50, 2},
        {c, c + 60, 3},      {c - 60, c + 60, 4},  {c - 60, c, 5},       {c - 60, c - 60, 6},
        {c, c - 60, 7},      {c + 60, c - 60, 8},  {195, 195, 9},        {195, 5, 10},
        {c + 60, c - 20, 1}, {c + 60, c + 26, 2},
    };
    for (const auto &t : cases)
        EXPECT_EQ(xirr_automap_hover_at(t.x, t.y, S, P), t.hover) << t.x << "," << t.y;
    EXPECT_STREQ(xirr_automap_direction_at(1)->command, "east");
    EXPECT_STREQ(xirr_automap_direction_at(10)->command, "up");
    EXPECT_EQ(xirr_automap_direction_at(0), nullptr);
    EXPECT_EQ(xirr_automap_direction_at(11), nullptr);
}

TEST(AutomapTitle, TheAreaNameStaysInItsBuffer)
{
    xirr_automap_title t;
    const std::string huge(9000, 'x');
    t.set_area(huge.data(), huge.size());
    EXPECT_EQ(strlen(t.area), static_cast<size_t>(XIRR_AUTOMAP_AREA_MAX));
    t.set_area("Hollow\0Village", 14);
    EXPECT_STREQ(t.area, "Hollow");
    t.set_area(nullptr, 5);
    EXPECT_STREQ(t.area, "");
}

TEST(AutomapTitle, TheStripShowsMapCombatOrTheArea)
{
    block_font font;
    const int W = xirr_automap_window_width(201), H = xirr_automap_window_height(201);
    EXPECT_EQ(W, 203);
    EXPECT_EQ(H, 224);
    const xirr_rgb frame = {10, 20, 30};
    auto inked = [&](const xirr_automap_title &t, int logged_in, xirr_rgb colour) {
        xirr_bitmap b(W, H);
        xirr_automap_draw_title(b, t, logged_in, frame, &font);
        EXPECT_EQ(pixel(b, 0, 21), frame);
        EXPECT_EQ(pixel(b, W - 1, H - 1), (xirr_rgb{0, 0, 0}));
        return count(b, ink(colour));
    };
    xirr_automap_title t;
    t.set_area("Hollow Village", 14);
    const int glyph = 5 * 7;
    EXPECT_EQ(inked(t, 0, {255, 255, 255}), 7 * glyph);   // "  Map  ": blanks are blocks too
    EXPECT_EQ(inked(t, 1, {255, 255, 255}), 14 * glyph);
    t.combat = 1;
    EXPECT_EQ(inked(t, 1, {255, 128, 128}), 7 * glyph);
}

}  // namespace
