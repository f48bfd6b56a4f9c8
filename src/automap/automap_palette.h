#pragma once
// The terrain colours of the automap: main, dark (speckles) and light
// (speckles) for the palette indexes 1..34, and a grey for any other index.

#include "gfx/xirr_rgb.h"

struct xirr_terrain_colours {
    xirr_rgb main;
    xirr_rgb dark;
    xirr_rgb light;
};

constexpr int XIRR_TERRAIN_COUNT = 34;

// The colours of terrain index; indexes outside 1..34 give main (64,64,64),
// dark (54,54,54) and light (76,76,76).
const xirr_terrain_colours &xirr_terrain_colours_for(int index);
