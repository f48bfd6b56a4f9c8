/*
 * Builds the terrain colours once, during static initialisation, from a table of main colours in
 * which most dark and light shades are derived by scaling the main colour, and returns references
 * into that table; slot 0 holds the grey that every index outside 1..XIRR_TERRAIN_COUNT gets.
 */
#include "automap/automap_palette.h"

#include <algorithm>

namespace {

struct entry {
    xirr_rgb main;
    xirr_rgb dark;    // (-1) for the rule: main * 85 / 100
    xirr_rgb light;   // (-1) for the rule: main * 120 / 100, at most 255
};

// Sentinel compared whole against each entry's dark and light to choose the derived shade, so no
// entry can give (-1, -1, -1) as a real colour.
constexpr xirr_rgb rule = {-1, -1, -1};

constexpr entry table[XIRR_TERRAIN_COUNT] = {
    {{96, 96, 96}, rule, rule},       {{128, 90, 34}, rule, rule},    {{0, 255, 0}, rule, rule},
    {{0, 192, 0}, rule, rule},        {{0, 128, 0}, rule, rule},      {{0, 64, 0}, rule, rule},
    {{64, 96, 128}, rule, rule},      {{96, 160, 96}, rule, rule},    {{240, 240, 32}, rule, rule},
    {{192, 192, 192}, rule, rule},    {{128, 128, 128}, rule, rule},  {{240, 240, 64}, rule, rule},
    {{128, 80, 128}, rule, rule},     {{240, 240, 96}, rule, rule},   {{64, 144, 64}, rule, rule},
    {{240, 240, 128}, rule, rule},    {{32, 192, 64}, rule, rule},    {{0, 0, 128}, rule, rule},
    {{0, 240, 240}, {0, 192, 240}, {128, 255, 255}},
    {{0, 32, 208}, rule, rule},       {{0, 0, 96}, rule, rule},       {{48, 48, 48}, rule, rule},
    {{0, 0, 0}, rule, rule},
    {{216, 216, 216}, {192, 255, 255}, {216, 255, 255}},
    {{255, 32, 0}, {224, 0, 0}, {255, 160, 0}},
    {{128, 96, 96}, rule, rule},      {{64, 64, 64}, rule, rule},     {{144, 112, 64}, rule, rule},
    {{32, 160, 96}, rule, rule},      {{240, 240, 160}, rule, rule},  {{255, 255, 255}, rule, rule},
    {{0, 16, 160}, rule, rule},       {{128, 128, 128}, rule, rule},  {{0, 96, 0}, rule, rule},
};

// Each channel is scaled by an integer percentage, truncated, and capped only at 255: 200 at 85
// gives 170, 200 at 120 gives 240, and 240 at 120 gives 288, cut to 255.
xirr_rgb scaled(xirr_rgb c, int percent)
{
    return {std::min(255, c.r * percent / 100), std::min(255, c.g * percent / 100),
            std::min(255, c.b * percent / 100)};
}

struct palette {
    xirr_terrain_colours colours[XIRR_TERRAIN_COUNT + 1];   // [0]: the fallback

    palette()
    {
        colours[0] = {{64, 64, 64}, {54, 54, 54}, scaled({64, 64, 64}, 120)};
        for (int i = 0; i < XIRR_TERRAIN_COUNT; ++i) {
            const entry &e = table[i];
            // table[i] fills colours[i + 1], so palette index 1 reads table[0] and slot 0 stays
            // the fallback.
            colours[i + 1] = {e.main, e.dark == rule ? scaled(e.main, 85) : e.dark,
                              e.light == rule ? scaled(e.main, 120) : e.light};
        }
    }
};

const palette the_palette;

}  // namespace

const xirr_terrain_colours &xirr_terrain_colours_for(int index)
{
    if (index < 1 || index > XIRR_TERRAIN_COUNT)
        return the_palette.colours[0];
    return the_palette.colours[index];
}
