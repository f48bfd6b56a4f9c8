/*
 * Lays out and draws the gauge strip: health, mana and movement bars with labels, an enemy health
 * bar and a layered experience bar. layout() measures the level_labels templates to pick the
 * longest label level whose bars stay wide enough, or a labelless fallback, and stores every
 * position in g_. paint() and tooltip_at() read only g_, so layout() must run first for the
 * current size, flags and font.
 */
#include "widgets/gauge_painter.h"

#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

const xirr_gauge_colours xirr_gauge_health_colours = {{128, 0, 0}, {255, 32, 32}};
const xirr_gauge_colours xirr_gauge_mana_colours = {{0, 64, 160}, {64, 96, 255}};
const xirr_gauge_colours xirr_gauge_move_colours = {{160, 160, 0}, {255, 255, 64}};
const xirr_gauge_colours xirr_gauge_enemy_colours = {{128, 64, 32}, {255, 128, 64}};

namespace {

constexpr xirr_rgb white = {255, 255, 255};
constexpr xirr_rgb black = {0, 0, 0};

// Labels measured at each level, for hp, mana, move and experience.
const char *const level_labels[3][4] = {
    {" hp:0000/0000   ", " mana:0000/0000   ", " move:0000/0000   ", " exp: FULL "},
    {" hp:0000/0000 ", " mn:0000/0000 ", " mv:0000/0000 ", " xp: FULL"},
    {" hp:0000  ", " mn:0000  ", " mv:0000  ", " xp: FULL"},
};

// Experience layer shades, largest value first.
const int layer_shades[xirr_gauge_experience_slots] = {48, 80, 112, 144, 176, 192, 192, 16};

void draw_text(xirr_bitmap &bitmap, const xirr_glyph_set *font, const char *text, int x, int y)
{
    if (font)
        bitmap.DrawTextTransparent(*font, text, x, y, white);
}

// The frame of an empty bar: its two ends and the centre line.
void draw_bar_frame(xirr_bitmap &bitmap, int x0, int y0, int w, int h)
{
    // Both end lines span h + 2 rows, one above and one below the inside.
    bitmap.DrawLine(x0, y0, x0, y0 + h + 1, white);
    bitmap.DrawLine(x0 + w + 1, y0, x0 + w + 1, y0 + h + 1, white);
    bitmap.DrawLine(x0, y0 + 1 + h / 2, x0 + w, y0 + 1 + h / 2, white);
}

// A bar whose inside starts at (x, y): frame, then n pixels of fill with
// edge lines and a notch where the fill ends short of the width.
void draw_bar(xirr_bitmap &bitmap, int x, int y, int w, int h, int n, const xirr_gauge_colours &c)
{
    // The frame sits one pixel left of and above the inside, so the inside spans columns x0 + 1 ..
    // x0 + w and the fill's n columns x0 + 1 .. x0 + n.
    const int x0 = x - 1, y0 = y - 1;
    draw_bar_frame(bitmap, x0, y0, w, h);
    if (n <= 0)
        return;
    bitmap.DrawFilledRectangle(x0 + 1, y0 + 1, x0 + n, y0 + h, c.fill);
    bitmap.DrawLine(x0 + 1, y0 + 1, x0 + n, y0 + 1, c.edge);
    bitmap.DrawLine(x0 + 1, y0 + h, x0 + n, y0 + h, c.edge);
    if (n < w) {
        bitmap.SetPixel(x0 + n, y0 + 1, black);
        bitmap.SetPixel(x0 + n, y0 + h, black);
    }
}

// Tick marks every 100 points below the maximum: white over the part not
// reached yet, edge and fill dots over the part reached. Dense maxima use a
// wider step so that no bar gets more ticks than pixels (or the cap).
int draw_ticks(xirr_bitmap &bitmap, int x, int y, int w, int h, int value, int maximum,
               const xirr_gauge_colours &c)
{
    // No ticks are drawn for maxima up to 100 or for a bar without width.
    if (maximum <= 100 || w <= 0)
        return 0;
    // count is how many multiples of 100 lie below maximum, and step grows by whole hundreds until
    // at most limit ticks fit. For example, maximum 100001 on a 60-pixel bar whose limit is 60
    // gives count 1000 and step 100 * 17 = 1700, so 58 ticks.
    const int64_t count = (static_cast<int64_t>(maximum) - 1) / 100;
    const int64_t limit = std::min<int64_t>(w, xirr_gauge_max_ticks);
    const int64_t step = 100 * ((count + limit - 1) / limit);
    int drawn = 0;
    for (int64_t i = step; i < maximum; i += step) {
        const int tx = x + static_cast<int>(static_cast<int64_t>(w) * i / maximum);
        // A tick not yet reached is a three-pixel white line across the centre; a reached one is
        // an edge-colour dot above the bar and a fill-colour dot below it.
        if (i > value) {
            bitmap.DrawLine(tx, y + h / 2 + 1, tx, y + h / 2 - 1, white);
        } else {
            bitmap.SetPixel(tx, y - 1, c.edge);
            bitmap.SetPixel(tx, y + h + 1, c.fill);
        }
        ++drawn;
    }
    return drawn;
}

}  // namespace

int xirr_gauge_fill_length(int width, int value, int maximum)
{
    // A maximum of 0 or less counts as 1, and the 64-bit product is clamped to 0..width: width 100
    // with value 37 of 50 gives 74, value 80 gives 100, and a negative value gives 0.
    if (maximum <= 0)
        maximum = 1;
    const int64_t n = static_cast<int64_t>(width) * value / maximum;
    return static_cast<int>(std::clamp<int64_t>(n, 0, std::max(width, 0)));
}

void xirr_gauge_painter::layout(int width, int height, const xirr_gauge_flags &flags,
                                const xirr_glyph_set *font)
{
    const int W = width - border_size, H = height - border_size;
    // Without the enemy bar, the health bars and experience may sit four in a row; with it, the
    // experience bar goes on the top row at the move bar's x.
    const bool four = !flags.enemy_bar && flags.hp_bars && flags.exp_bar;
    const bool exp_only = !flags.enemy_bar && !flags.hp_bars && flags.exp_bar;
    int th = 0;
    // Experience alone gets a bar two thirds wide; its text height comes from the level left by
    // the last layout, with level 3 read as 2.
    if (exp_only) {
        g_.exp_x = 10;
        g_.bar_width = 2 * W / 3;
        th = xirr_measure_text(font, level_labels[std::min(g_.level, 2)][3]).height;
    } else {
        const int bars = four ? 4 : 3;
        g_.level = 3;
        // Levels 0..2 go from long to short labels, and the first level where each bar stays wider
        // than W/10 (four bars) or W/7 wins. Example: W 700, three bars and labels 300 wide give
        // (700 - 300 - 20) / 3 = 126 > 100, so level 0 with bars 126 wide.
        for (int level = 0; level < 3; ++level) {
            xirr_text_size sizes[4];
            for (int i = 0; i < bars; ++i) {
                // Level 2 keeps the level-1 width of the experience label.
                sizes[i] = xirr_measure_text(font, level_labels[i == 3 && level == 2 ? 1 : level][i]);
                th = sizes[i].height;
            }
            int total = 0;
            for (int i = 0; i < bars; ++i)
                total += sizes[i].width;
            const int bw = (W - total - 20) / bars;
            if (bw > W / (four ? 10 : 7)) {
                g_.level = level;
                g_.bar_width = bw;
                g_.hp_x = 10;
                g_.mana_x = g_.hp_x + bw + sizes[0].width;
                g_.move_x = g_.mana_x + bw + sizes[1].width;
                g_.exp_x = four ? g_.move_x + bw + sizes[2].width : g_.move_x;
                break;
            }
        }
        // When no level fits, the bars get no labels and sit 10 pixels apart. W 200 with three
        // bars gives 50-pixel bars at 10, 70 and 130; below 15 pixels the bars are a fixed 15 wide
        // at 10, 35, 60 and 85.
        if (g_.level == 3) {
            int bw = (W - 50) / bars;
            g_.hp_x = 10;
            if (bw < 15) {
                bw = 15;
                g_.mana_x = 35;
                g_.move_x = 60;
                g_.exp_x = four ? 85 : 60;
            } else {
                g_.mana_x = bw + 20;
                g_.move_x = 2 * bw + 30;
                g_.exp_x = four ? 3 * bw + 40 : g_.move_x;
            }
            g_.bar_width = bw;
        }
    }
    // Enemy and health bars together use two rows, each a quarter of H tall and centred in its
    // half: H 80 gives bars 20 tall at y 10 and 50. Otherwise there is one row, half of H tall at
    // H/4, and both y values are equal.
    if (flags.enemy_bar && flags.hp_bars) {
        g_.bar_height = H / 4;
        g_.top_bar_y = H / 8;
        g_.bottom_bar_y = H / 8 + H / 2;
        g_.top_text_y = (H / 2 - th) / 2;
        g_.bottom_text_y = H / 2 + (H / 2 - th) / 2;
    } else {
        g_.bar_height = H / 2;
        g_.top_bar_y = g_.bottom_bar_y = H / 4;
        g_.top_text_y = g_.bottom_text_y = (H - th) / 2;
    }
}

int xirr_gauge_painter::paint(xirr_bitmap &bitmap, const xirr_gauge_values &v,
                              const xirr_gauge_flags &flags, const xirr_glyph_set *font) const
{
    const int bw = g_.bar_width, h = g_.bar_height;
    char label[96];
    if (g_.level < 3) {
        if (flags.hp_bars) {
            const int x_after[3] = {g_.hp_x + bw + 1, g_.mana_x + bw + 1, g_.move_x + bw + 1};
            if (g_.level == 2) {
                std::snprintf(label, sizeof label, " hp:%4d", v.hp);
                draw_text(bitmap, font, label, x_after[0], g_.bottom_text_y);
                std::snprintf(label, sizeof label, " mn:%4d", v.mana);
                draw_text(bitmap, font, label, x_after[1], g_.bottom_text_y);
                std::snprintf(label, sizeof label, " mv:%4d", v.move);
                draw_text(bitmap, font, label, x_after[2], g_.bottom_text_y);
            } else {
                std::snprintf(label, sizeof label, " hp:%4d/%d", v.hp, v.max_hp);
                draw_text(bitmap, font, label, x_after[0], g_.bottom_text_y);
                std::snprintf(label, sizeof label, g_.level == 0 ? " mana:%4d/%d" : " mn:%4d/%d",
                              v.mana, v.max_mana);
                draw_text(bitmap, font, label, x_after[1], g_.bottom_text_y);
                std::snprintf(label, sizeof label, g_.level == 0 ? " move:%4d/%d" : " mv:%4d/%d",
                              v.move, v.max_move);
                draw_text(bitmap, font, label, x_after[2], g_.bottom_text_y);
            }
        }
        if (flags.exp_bar) {
            // Slot 0 is in thousandths, as the layers below fill against 1000: 457 shows 45%, 1000
            // or more shows FULL, and negatives show 0%.
            const int percent = std::max(v.experience_values[0] / 10, 0);
            const char *word = g_.level == 0 ? "exp" : "xp";
            if (percent >= 100)
                std::snprintf(label, sizeof label, " %s: FULL", word);
            else
                std::snprintf(label, sizeof label, " %s: %d%%", word, percent);
            // With the enemy bar, the experience label joins the top row.
            draw_text(bitmap, font, label, g_.exp_x + bw + 1,
                      flags.enemy_bar ? g_.top_text_y : g_.bottom_text_y);
        }
    }
    if (flags.enemy_bar) {
        const std::string name = " " + v.enemy_name;
        draw_text(bitmap, font, name.c_str(), g_.hp_x + bw + 1, g_.top_text_y);
    }
    int ticks = 0;
    if (flags.hp_bars) {
        struct bar {
            int x, value, maximum;
            const xirr_gauge_colours &colours;
        };
        const bar bars[3] = {{g_.hp_x, v.hp, v.max_hp, xirr_gauge_health_colours},
                             {g_.mana_x, v.mana, v.max_mana, xirr_gauge_mana_colours},
                             {g_.move_x, v.move, v.max_move, xirr_gauge_move_colours}};
        for (const bar &b : bars) {
            draw_bar(bitmap, b.x, g_.bottom_bar_y, bw, h, xirr_gauge_fill_length(bw, b.value, b.maximum),
                     b.colours);
            ticks += draw_ticks(bitmap, b.x, g_.bottom_bar_y, bw, h, b.value, b.maximum, b.colours);
        }
    }
    if (flags.enemy_bar)
        draw_bar(bitmap, g_.hp_x, g_.top_bar_y, bw, h, xirr_gauge_fill_length(bw, v.enemy_percent, 100),
                 xirr_gauge_enemy_colours);
    if (flags.exp_bar) {
        draw_bar_frame(bitmap, g_.exp_x - 1, g_.top_bar_y - 1, bw, h);
        // Layers are drawn in slot order over one another, stopping at the first zero, and a layer
        // with no length is skipped. Shade 48 gets edge 144, and shade 176 gets edge 272 capped at
        // 255.
        for (int i = 0; i < xirr_gauge_experience_slots && v.experience_values[i] != 0; ++i) {
            const int length = xirr_gauge_fill_length(bw, v.experience_values[i], 1000);
            if (length <= 0)
                continue;
            const int c = layer_shades[i], e = std::min(c + 96, 255);
            const int x2 = g_.exp_x + length - 1, y2 = g_.top_bar_y + h - 1;
            bitmap.DrawFilledRectangle(g_.exp_x, g_.top_bar_y, x2, y2, {c, 0, c});
            bitmap.DrawLine(g_.exp_x, g_.top_bar_y, x2, g_.top_bar_y, {e, 0, e});
            bitmap.DrawLine(g_.exp_x, y2, x2, y2, {e, 0, e});
        }
    }
    return ticks;
}

const char *xirr_gauge_painter::tooltip_at(int x, int y, const xirr_gauge_flags &flags) const
{
    // The hit test includes the far edge and the bottom row. Checks run health, mana, move, enemy,
    // then experience, and the first hit wins; nullptr comes back where none applies.
    auto over = [&](int bar_x, int bar_y) {
        return x >= bar_x && x <= bar_x + g_.bar_width && y >= bar_y && y <= bar_y + g_.bar_height;
    };
    if (flags.hp_bars) {
        if (over(g_.hp_x, g_.bottom_bar_y))
            return "Your current health.";
        if (over(g_.mana_x, g_.bottom_bar_y))
            return "Your current mana.";
        if (over(g_.move_x, g_.bottom_bar_y))
            return "Your current movement.";
    }
    if (flags.enemy_bar && over(g_.hp_x, g_.top_bar_y))
        return "Your current enemy's health.";
    if (flags.exp_bar && over(g_.exp_x, g_.top_bar_y))
        return "Your accumulated experience towards your next level.";
    return nullptr;
}
