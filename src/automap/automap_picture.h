#pragma once
// The automap's terrain picture: the whole 23 x 23 grid drawn once per
// decode (or size change) into a bitmap of (23 P + 1) squared pixels, which
// the view then only copies at the slide's offset. Cell (x, y) starts at
// pixel (x P, y P); a room's tile is 2 P wide and touches its neighbours'.
//
// The speckles and the wobble of roads and trails come from the C library's
// generator, seeded per room and per pair of rooms, so the same grid always
// gives the same picture. The generator's state is left changed.

#include "automap/automap_grid.h"
#include "gfx/xirr_rgb.h"

class xirr_bitmap;

// Draws grid at cell size pitch (odd, at least 5) into picture, which the
// caller made (23 pitch + 1) pixels square. Not logged in: black only.
void xirr_automap_draw_picture(xirr_bitmap &picture, const xirr_automap_grid &grid, int pitch,
                               int logged_in);

// The centre pixel of room cell (x, y) on both axes.
inline int xirr_automap_room_centre(int cell, int pitch) { return cell * pitch + pitch / 2 + 1; }

// Road and trail colours.
constexpr xirr_rgb XIRR_ROAD_DARK = {92, 51, 23};
constexpr xirr_rgb XIRR_ROAD_LIGHT = {131, 90, 34};
