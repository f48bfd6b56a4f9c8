#pragma once
// The sky strip's picture: stars, sun, moon, the day's colours and the
// dawn and dusk glows for a "skystate", drawn into a bitmap. No toolkit.
//
// The strip shows half of a band twice its width that turns once a day:
// offset = 2W * minute / 1440. The minute's colours follow the design's
// table for the value given (night outside 360..1199, so any out-of-range
// minute is night); positions use the minute's place within its day and
// 64-bit arithmetic, so that no minute, however large or negative, puts a
// star outside the strip. Sun and moon are clipped by the bitmap.

#include "gfx/xirr_rgb.h"
#include "widgets/status_messages.h"

class xirr_bitmap;
struct xirr_random;

// 200 stars: positions as fractions in [0, 1) and colours at full
// brightness, drawn once from a generator (the shared one in the client).
class xirr_star_field {
public:
    static constexpr int count = 200;

    explicit xirr_star_field(xirr_random &random);

    float x[count];
    float y[count];
    xirr_rgb colour[count];
};

// The sky colour and star brightness of a minute (before dimming).
struct xirr_sky_light {
    xirr_rgb sky;
    int stars = 0;        // s of the design: the stars' brightness
    int limit = 255;      // M: 255 outdoors under a clear sky, else 208
    int dim = 0;
};
xirr_sky_light xirr_sky_light_at(const xirr_sky_state &state);

// The band offset for a strip of width w at minute (taken modulo a day),
// in 0 .. 2w - 1.
int xirr_sky_offset(int width, int minute);

// Draws the whole strip into bitmap (its size is the strip's). Returns the
// number of stars drawn.
int xirr_paint_sky(xirr_bitmap &bitmap, const xirr_sky_state &state, const xirr_star_field &stars);
