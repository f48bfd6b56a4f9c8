/*
 * Tests the status bar painter against a block font whose glyphs are 6 x 10 solid rectangles, so
 * text widths and ink areas come out as exact pixel counts. The layout tests check where the
 * padlock, ping, time and sky areas fall on a wide bar and on a narrow one. The paint test counts
 * exact colours in an offscreen bitmap to see what a given state and set of pictures draws. The
 * mouse test maps x positions to tooltips and regions. Every test calls layout with the bar size
 * and font before it reads geometry, paints or asks about the mouse.
 */
#include "widgets/status_bar_painter.h"

#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <gtest/gtest.h>

namespace {

// Every glyph 6 x 10 pixels, fully inked but the space: text measures like
// a fixed-pitch font and shows as solid blocks of its colour.
class block_font : public xirr_glyph_set {
public:
    block_font()
    {
        // Fills every slot from XIRR_GLYPH_FIRST to XIRR_GLYPH_LAST, so any character the painter
        // writes has a 6-pixel advance.
        for (int code = XIRR_GLYPH_FIRST; code <= XIRR_GLYPH_LAST; ++code) {
            xirr_glyph *g = slot(code);
            g->create(6, 10);
            // Testing for the space in the loop condition skips the inking of the space entirely,
            // so it keeps its 6 x 10 size but adds no ink.
            for (int y = 0; code != ' ' && y < 10; ++y)
                for (int x = 0; x < 6; ++x)
                    g->row(y)[x] = 255;
        }
    }
};

// GetPixel fills four bytes, and only the first three are returned as colour, so alpha plays no
// part in a comparison.
xirr_rgb pixel(const xirr_bitmap &b, int x, int y)
{
    uint8_t p[4] = {};
    b.GetPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

// Counts exact matches over the whole bitmap, so colours must be given with the painter's
// rounding, as in the constants below.
int count(const xirr_bitmap &b, xirr_rgb colour)
{
    int n = 0;
    for (int y = 0; y < b.GetHeight(); ++y)
        for (int x = 0; x < b.GetWidth(); ++x)
            n += pixel(b, x, y) == colour;
    return n;
}

// An opaque square picture of one colour.
xirr_bitmap square(int side, xirr_rgb colour)
{
    xirr_bitmap b(side, side);
    b.Clear(colour);
    return b;
}

// Fully inked text over black: each channel * 255 / 256.
constexpr xirr_rgb green = {0, 254, 0};
// A colour of 192 drawn at full ink gives 192 * 255 / 256 = 191.25, which becomes 191.
constexpr xirr_rgb time_grey = {191, 191, 191};
// Opaque pictures drawn with their alpha: each channel * 255 >> 8.
constexpr xirr_rgb icon_red = {254, 0, 0};
// 255 * 255 = 65025, and 65025 >> 8 = 254.
constexpr xirr_rgb padlock_blue = {0, 0, 254};

}  // namespace

// With 800 x 21, the padlock takes the last 21 pixels (779 to 800), then come a 10-pixel gap and
// the 48-pixel ping area, another gap and the time area, so time_from = 769 - 48 - 10 - 48 = 663
// and the sky is 663 - 110 = 553 wide, starting at x 100 with a 1-pixel margin above and below.
TEST(StatusBarLayout, ItemsStandRightToLeftFromThePadlock)
{
    block_font font;
    xirr_status_bar_painter p;
    p.layout(800, 21, &font);
    const xirr_status_geometry &g = p.geometry();
    EXPECT_EQ(g.padlock_to, 800);
    EXPECT_EQ(g.padlock_from, 779);
    EXPECT_EQ(g.ping_to, 769);
    EXPECT_EQ(g.ping_from, 769 - 8 * 6);    // "00000 ms"
    EXPECT_EQ(g.time_to, g.ping_from - 10);
    EXPECT_EQ(g.time_from, g.time_to - 8 * 6);   // "00:00 pm"
    EXPECT_EQ(g.text_y, (21 - 10) / 2);
    EXPECT_EQ(g.sky_x, 100);
    EXPECT_EQ(g.sky_y, 1);
    EXPECT_EQ(g.sky_width, g.time_from - 110);
    EXPECT_EQ(g.sky_height, 19);
}

// At 200 pixels the sky keeps a width of 21, so the time area starts at 100 + 21 + 10 = 131, the
// ping area at 189, and the padlock lies beyond the bar's right end.
TEST(StatusBarLayout, ANarrowBarKeepsTheSkyAndPushesTheRestPastItsEnd)
{
    block_font font;
    xirr_status_bar_painter p;
    p.layout(200, 21, &font);
    const xirr_status_geometry &g = p.geometry();
    EXPECT_EQ(g.sky_width, 21);
    EXPECT_EQ(g.time_from, 131);
    EXPECT_EQ(g.ping_from, 131 + 48 + 10);
    EXPECT_GT(g.padlock_to, 200);
}

TEST(StatusBarPaint, PingTimeIconsAndPadlockAppearWhenTheyShould)
{
    block_font font;
    xirr_status_bar_painter p;
    p.layout(800, 21, &font);
    const xirr_bitmap red = square(17, {255, 0, 0});
    const xirr_bitmap blue = square(21, {0, 0, 255});
    xirr_status_pictures pictures;
    for (const xirr_bitmap *&icon : pictures.icons)
        icon = &red;
    pictures.padlock = &blue;
    xirr_status_bar_state state;
    // One bitmap is painted three times, so each later check also shows that a repaint covers what
    // the previous paint left.
    xirr_bitmap b(800, 21);

    p.paint(b, state, pictures, &font);
    EXPECT_EQ(count(b, green), 0) << "a ping before any sample";
    EXPECT_EQ(count(b, icon_red), 0);
    EXPECT_EQ(count(b, padlock_blue), 0) << "the padlock while following";

    // The ping text is right-aligned in eight columns as "  250 ms", so its first digit starts two
    // glyphs (12 pixels) after ping_from, and only "250" and "ms" add ink.
    state.ping.add(250);
    state.time_text = "7:05 am";
    state.time_colour = {192, 192, 192};
    state.icon_on[1] = state.icon_on[4] = 1;
    state.locked = 1;
    p.paint(b, state, pictures, &font);
    const xirr_status_geometry &g = p.geometry();
    // "  250 ms": five inked characters of 6 x 10 from ping_from.
    EXPECT_EQ(count(b, green), 5 * 6 * 10);
    EXPECT_EQ(pixel(b, g.ping_from + 2 * 6, g.text_y), green);
    // The time ends at the time area's right end.
    EXPECT_EQ(pixel(b, g.time_to - 1, g.text_y), time_grey);
    // "7:05 am" is seven glyphs wide, so the column just left of time_to - 42 stays black.
    EXPECT_EQ(pixel(b, g.time_to - 7 * 6 - 1, g.text_y), (xirr_rgb{0, 0, 0}));
    // Icons 1 and 4 at 2 + 18 i, two pixels down; the padlock at the right.
    EXPECT_EQ(count(b, icon_red), 2 * 17 * 17);
    EXPECT_EQ(pixel(b, 2 + 18, 2), icon_red);
    // Icon i covers x 2 + 18 i to 18 + 18 i and y 2 to 18, so icon 4's last column is x 90 and its
    // bottom row is y 18.
    EXPECT_EQ(pixel(b, 2 + 18 * 4 + 16, 18), icon_red);
    EXPECT_EQ(pixel(b, 2, 2), (xirr_rgb{0, 0, 0}));
    EXPECT_EQ(pixel(b, g.padlock_from, 0), padlock_blue);

    // A picture that failed to load is left out.
    xirr_bitmap empty(0, 0);
    pictures.padlock = &empty;
    p.paint(b, state, pictures, &font);
    EXPECT_EQ(count(b, padlock_blue), 0);
}

// The cases treat 2 + 18 i through 19 + 18 i as the hit area of icon i. That is one pixel wider
// than the 17-pixel picture, so x 55 still belongs to icon 2 and icon 3 starts at 56.
TEST(StatusBarMouse, RegionsAndTooltips)
{
    block_font font;
    xirr_status_bar_painter p;
    p.layout(800, 21, &font);
    const xirr_status_geometry &g = p.geometry();
    xirr_status_bar_state state;
    state.icon_on[2] = 1;
    const struct {
        const char *name;
        int x, locked;
        const char *tip;
    } cases[] = {
        {"icon 0 off", 2, 0, nullptr},
        {"icon 2 on, left end", 2 + 36, 0, "Spell 'burning hands'"},
        {"icon 2 on, right end", 19 + 36, 0, "Spell 'burning hands'"},
        {"icon 3 off", 2 + 54, 0, nullptr},
        {"between the icons and the sky", 95, 0, nullptr},
        {"ping", g.ping_from + 3, 0,
         "This is the round trip server ping time.\nValues above 500 ms indicate network lag."},
        {"time", g.time_from, 0, "This is the in-game time of day."},
        {"padlock while locked", g.padlock_from + 5, 1, "Scrolling is locked (click to unlock)."},
        {"padlock area while following", g.padlock_from + 5, 0, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        state.locked = c.locked;
        const char *tip = p.tooltip_at(c.x, state);
        if (c.tip)
            EXPECT_STREQ(tip, c.tip);
        else
            EXPECT_EQ(tip, nullptr);
    }
    int icon = -1;
    // region_at counts padlock_to itself as part of the padlock, so that area's right end is
    // inclusive.
    EXPECT_EQ(p.region_at(g.padlock_to, 1, &icon), XIRR_STATUS_PADLOCK);
    EXPECT_EQ(p.region_at(g.padlock_to + 1, 1, &icon), XIRR_STATUS_NOWHERE);
}
