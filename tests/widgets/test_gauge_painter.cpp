/*
 * Tests for the gauge strip: the arithmetic of the fill length, how layout picks a level and
 * geometry for the enabled bars, how paint draws the health, mana, movement, experience and enemy
 * bars with frames, notches and tick marks, and tooltip hit-testing. Each test calls layout before
 * it reads geometry() or calls paint and tooltip_at, and passes the same flags to all of them.
 * blank_font gives text a size but no ink, and several tests pass nullptr for no font at all.
 */
#include "widgets/gauge_painter.h"

#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// A font whose every glyph is 6 x 10 pixels without ink: text measures like
// a fixed-pitch font and draws nothing, so the bars alone are on the picture.
class blank_font : public xirr_glyph_set {
public:
    blank_font()
    {
        // Glyphs are created at 6 x 10 and their rows are never written, unlike solid_font.
        for (int code = XIRR_GLYPH_FIRST; code <= XIRR_GLYPH_LAST; ++code)
            slot(code)->create(6, 10);
    }
};

xirr_gauge_flags flags(int hp, int exp, int enemy)
{
    xirr_gauge_flags f;
    f.hp_bars = hp;
    f.exp_bar = exp;
    f.enemy_bar = enemy;
    return f;
}

// The payload holds six numbers, in the order hp, max hp, mana, max mana, move and max move, as
// player() in the values tests shows.
xirr_gauge_values values(const std::string &hp)
{
    xirr_gauge_values v;
    v.hit_points(hp.data(), hp.size());
    return v;
}

xirr_rgb pixel(const xirr_bitmap &b, int x, int y)
{
    uint8_t p[4] = {};
    b.GetPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

// Pixels of colour on row y from x0 to x1 inclusive.
int count_on_row(const xirr_bitmap &b, int y, int x0, int x1, xirr_rgb colour)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += pixel(b, x, y) == colour;
    return n;
}

}  // namespace

TEST(GaugePainter, FillLengthIsClampedAndComputedWide)
{
    struct row {
        int width, value, maximum, length;
    } rows[] = {
        {100, 50, 100, 50},       {100, 100, 100, 100},    {100, 150, 100, 100},
        {100, -5, 100, 0},        {100, 5, 0, 100},        {100, 0, 0, 0},
        {100, 5, -3, 100},        {400, INT_MAX, INT_MAX, 400},
        {400, INT_MAX / 2, INT_MAX, 199},                  {400, INT_MIN, 1, 0},
    };
    for (const row &r : rows)
        EXPECT_EQ(xirr_gauge_fill_length(r.width, r.value, r.maximum), r.length)
            << r.width << " " << r.value << " " << r.maximum;
}

TEST(GaugePainter, LabelLevelsStepDownAsTheStripNarrows)
{
    blank_font font;
    xirr_gauge_painter painter;
    struct row {
        int width, level;
    } rows[] = {{1200, 0}, {560, 1}, {440, 2}, {250, 3}, {40, 3}};
    for (const row &r : rows) {
        painter.layout(r.width, 24, flags(1, 1, 0), &font);
        EXPECT_EQ(painter.geometry().level, r.level) << r.width;
        EXPECT_GT(painter.geometry().bar_width, 0) << r.width;
    }
    // At level 3 the bars still fit side by side, at least 15 pixels wide.
    painter.layout(40, 24, flags(1, 1, 0), &font);
    EXPECT_EQ(painter.geometry().bar_width, 15);
    EXPECT_EQ(painter.geometry().mana_x, 35);
}

TEST(GaugePainter, RowsFollowTheShownBars)
{
    blank_font font;
    xirr_gauge_painter painter;
    // At height 42 with the health and enemy bars, there are two rows of 10-pixel bars, at y 5 and
    // y 25. The enemy bar sits in the top row, as the tooltips test shows.
    painter.layout(802, 42, flags(1, 0, 1), &font);
    const xirr_gauge_geometry two = painter.geometry();
    EXPECT_EQ(two.bar_height, 10);
    EXPECT_EQ(two.top_bar_y, 5);
    EXPECT_EQ(two.bottom_bar_y, 25);
    // The enemy bar alone: one row, the experience bar at the move bar's x.
    painter.layout(802, 22, flags(0, 1, 1), &font);
    const xirr_gauge_geometry one = painter.geometry();
    EXPECT_EQ(one.bar_height, 10);
    EXPECT_EQ(one.top_bar_y, one.bottom_bar_y);
    EXPECT_EQ(one.exp_x, one.move_x);
    // Experience alone: two thirds of the width from x 10.
    painter.layout(302, 22, flags(0, 1, 0), &font);
    EXPECT_EQ(painter.geometry().exp_x, 10);
    // (302 - 2) * 2 / 3 gives the 200-pixel bar.
    EXPECT_EQ(painter.geometry().bar_width, 200);
    EXPECT_EQ(painter.geometry().top_text_y, 5);   // its label centred in the row
}

TEST(GaugePainter, HalfHealthFillsHalfTheBarInTheHealthColours)
{
    blank_font font;
    xirr_gauge_painter painter;
    painter.layout(800, 24, flags(1, 0, 0), &font);
    const xirr_gauge_geometry &g = painter.geometry();
    xirr_bitmap bitmap(800, 24);
    // The payload gives hp 50 of 100, mana 0 of 100 and movement 100 of 100.
    painter.paint(bitmap, values("50 100 0 100 100 100"), flags(1, 0, 0), &font);
    const int half = g.bar_width / 2;
    const int middle = g.bottom_bar_y + g.bar_height / 2 - 2;   // inside, off the centre line
    EXPECT_EQ(count_on_row(bitmap, middle, g.hp_x - 1, g.hp_x + g.bar_width, xirr_gauge_health_colours.fill),
              half);
    // Starting at hp_x, the edge colour runs for half - 1 pixels. The next pixel, hp_x - 1 + half,
    // is the black notch.
    EXPECT_EQ(count_on_row(bitmap, g.bottom_bar_y, g.hp_x, g.hp_x + g.bar_width, xirr_gauge_health_colours.edge),
              half - 1);   // the notch ends the edge line
    EXPECT_EQ(pixel(bitmap, g.hp_x - 1 + half, g.bottom_bar_y), (xirr_rgb{0, 0, 0}));
    // Empty mana: only the frame; full movement: the whole width.
    EXPECT_EQ(count_on_row(bitmap, middle, g.mana_x - 1, g.mana_x + g.bar_width, xirr_gauge_mana_colours.fill), 0);
    EXPECT_EQ(count_on_row(bitmap, middle, g.move_x - 1, g.move_x + g.bar_width, xirr_gauge_move_colours.fill),
              g.bar_width);
    // The white frame columns sit one pixel outside the bar on both sides.
    EXPECT_EQ(pixel(bitmap, g.hp_x - 1, middle), (xirr_rgb{255, 255, 255}));
    EXPECT_EQ(pixel(bitmap, g.hp_x + g.bar_width, middle), (xirr_rgb{255, 255, 255}));
}

TEST(GaugePainter, TickMarksEveryHundredPoints)
{
    xirr_gauge_painter painter;
    painter.layout(800, 24, flags(1, 0, 0), nullptr);
    const xirr_gauge_geometry &g = painter.geometry();
    xirr_bitmap bitmap(800, 24);
    // 450 of 500: ticks at 100..400 reached (dots), none at 500.
    EXPECT_EQ(painter.paint(bitmap, values("450 500 0 1 0 1"), flags(1, 0, 0), nullptr), 4);
    const int tick_x = g.hp_x + g.bar_width * 200 / 500;
    // A tick the value has passed is a dot in the edge colour, one row above the bar.
    EXPECT_EQ(pixel(bitmap, tick_x, g.bottom_bar_y - 1), xirr_gauge_health_colours.edge);
    // 150 of 500: ticks above the value are white marks across the centre.
    bitmap.Clear({0, 0, 0});
    // At 150, the tick at 100 has been passed and the ticks from 200 to 400 have not. That is
    // still 4.
    EXPECT_EQ(painter.paint(bitmap, values("150 500 0 1 0 1"), flags(1, 0, 0), nullptr), 4);
    EXPECT_EQ(pixel(bitmap, g.hp_x + g.bar_width * 300 / 500, g.bottom_bar_y + g.bar_height / 2 + 1),
              (xirr_rgb{255, 255, 255}));
}

TEST(GaugePainter, HugeMaximaDrawAtMostOneTickPerPixel)
{
    xirr_gauge_painter painter;
    painter.layout(800, 24, flags(1, 0, 0), nullptr);
    const int bw = painter.geometry().bar_width;
    xirr_bitmap bitmap(800, 24);
    // Maxima near INT_MAX would give millions of ticks. The bound allows at most one tick for each
    // pixel of the three bars.
    const int ticks = painter.paint(
        bitmap, values("1000 2147483647 1000000000 2000000000 -2147483648 2147483647"), flags(1, 0, 0),
        nullptr);
    EXPECT_GT(ticks, 0);
    EXPECT_LE(ticks, 3 * bw);
}

TEST(GaugePainter, ExperienceLayersLongestFirstInLighterShades)
{
    xirr_gauge_painter painter;
    painter.layout(302, 22, flags(0, 1, 0), nullptr);
    const xirr_gauge_geometry &g = painter.geometry();
    xirr_gauge_values v;
    const std::string xp = "250 1500 500";
    // Experience is stored sorted, so 1500, 500 and 250 become three layers.
    v.experience(xp.data(), xp.size(), xirr_gauge_settings());
    xirr_bitmap bitmap(302, 22);
    painter.paint(bitmap, v, flags(0, 1, 0), nullptr);
    const int y = g.top_bar_y + 2;
    const int bw = g.bar_width;   // 200
    // The layers are drawn longest first, and each later one is 32 lighter on red and blue. With
    // bw 200, the visible runs are 100, 50 and 50 pixels, and the top edge is 208,0,208.
    EXPECT_EQ(count_on_row(bitmap, y, 0, 301, {48, 0, 48}), bw - bw / 2);
    EXPECT_EQ(count_on_row(bitmap, y, 0, 301, {80, 0, 80}), bw / 2 - bw / 4);
    EXPECT_EQ(count_on_row(bitmap, y, 0, 301, {112, 0, 112}), bw / 4);
    EXPECT_EQ(pixel(bitmap, g.exp_x, g.top_bar_y), (xirr_rgb{208, 0, 208}));
}

TEST(GaugePainter, EnemyBarUsesThePercentage)
{
    xirr_gauge_painter painter;
    painter.layout(802, 42, flags(1, 0, 1), nullptr);
    const xirr_gauge_geometry &g = painter.geometry();
    xirr_gauge_values v;
    const std::string enemy = "25 goblin";
    // The enemy payload starts with the percentage and then the name.
    v.enemy_hp(enemy.data(), enemy.size(), xirr_gauge_settings());
    xirr_bitmap bitmap(802, 42);
    painter.paint(bitmap, v, flags(1, 0, 1), nullptr);
    EXPECT_EQ(count_on_row(bitmap, g.top_bar_y + 2, 0, 801, xirr_gauge_enemy_colours.fill),
              xirr_gauge_fill_length(g.bar_width, 25, 100));
}

TEST(GaugePainter, TooltipsCoverTheShownBars)
{
    xirr_gauge_painter painter;
    painter.layout(802, 42, flags(1, 0, 1), nullptr);
    const xirr_gauge_geometry &g = painter.geometry();
    const xirr_gauge_flags f = flags(1, 0, 1);
    // Hit boxes include both ends. hp_x and the far corner mana_x + bar_width, bottom_bar_y +
    // bar_height both hit, while hp_x - 1 misses. With the health bars off, the same point returns
    // nullptr.
    EXPECT_STREQ(painter.tooltip_at(g.hp_x, g.bottom_bar_y, f), "Your current health.");
    EXPECT_STREQ(painter.tooltip_at(g.mana_x + g.bar_width, g.bottom_bar_y + g.bar_height, f),
                 "Your current mana.");
    EXPECT_STREQ(painter.tooltip_at(g.move_x + 1, g.bottom_bar_y + 1, f), "Your current movement.");
    EXPECT_STREQ(painter.tooltip_at(g.hp_x + 1, g.top_bar_y + 1, f), "Your current enemy's health.");
    EXPECT_EQ(painter.tooltip_at(g.hp_x - 1, g.bottom_bar_y, f), nullptr);
    EXPECT_EQ(painter.tooltip_at(g.hp_x, g.bottom_bar_y, flags(0, 0, 1)), nullptr);
}
