/*
 * Works out the sky colour and star brightness for a minute and paints the strip in layers: a flat
 * sky colour, the dawn and dusk glows at the two ends, the stars, the sun and the moon, then white
 * side edges. Stars and bodies sit on a band twice the strip's width, and all of them are moved by
 * the single offset from xirr_sky_offset, so they travel together. The star field is generated
 * once and reused for every paint.
 */
#include "widgets/sky_painter.h"

#include "foundation/xirr_random.h"
#include "gfx/xirr_bitmap.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr xirr_rgb white = {255, 255, 255};
constexpr xirr_rgb black = {0, 0, 0};
constexpr xirr_rgb no_sky_edge = {160, 160, 160};

// Where the sun and the moon stand on the band at minute 0, in 1440ths of
// the strip's width.
constexpr int sun_position = 2052;
constexpr int moon_position = 612;

struct body_colours {
    xirr_rgb outer, inner;
};
const body_colours sun_clear = {{255, 255, 0}, {255, 255, 255}};
const body_colours sun_dim = {{208, 208, 208}, {224, 224, 224}};
const body_colours moon_clear = {{192, 192, 192}, {255, 255, 255}};
const body_colours moon_dim = {{128, 128, 128}, {192, 192, 192}};

// A glow strength g folded back above 255 (rising, then falling).
int fold(int g)
{
    // Maps 0..510 to a ramp that rises and then falls: 300 gives 210, and 510 gives 0.
    return g > 255 ? 510 - g : g;
}

xirr_rgb glow_colour(int g, const xirr_rgb &sky)
{
    // Each channel takes the larger of the glow and the sky, with red at g, green at g/2 and blue
    // at g/3, so the glow never darkens the sky.
    return {std::max(g, sky.r), std::max(g / 2, sky.g), std::max(g / 3, sky.b)};
}

// x on the band, brought back once into 0 .. 2w when above it.
int64_t on_band(int64_t x, int width)
{
    // A single subtraction is enough: callers pass a band position below 2w plus an offset below
    // 2w, so the result lies in 0..2w.
    return x > 2 * (int64_t)width ? x - 2 * (int64_t)width : x;
}

void draw_body(xirr_bitmap &bitmap, int x, int height, const body_colours &c)
{
    // The radius is a fifth of the height, and a one-pixel ring of the outer colour surrounds the
    // inner disc, centred vertically.
    const int r = height / 5;
    bitmap.DrawFilledCircle(x, height / 2, r + 1, c.outer);
    bitmap.DrawFilledCircle(x, height / 2, r, c.inner);
}

}  // namespace

xirr_star_field::xirr_star_field(xirr_random &random)
{
    for (int i = 0; i < count; ++i) {
        x[i] = (float)random.random_unit();
        y[i] = (float)random.random_unit();
        const int b = 192 + random.random_below(64);
        xirr_rgb &c = colour[i];
        // About one star in four is warm: red is b, and green and blue are each pulled below the
        // channel before them. With b=200 and a draw of 100, green is (200+300)/4 = 125. Cool
        // stars mirror this, starting from blue.
        if (random.random_next() % 4 == 0) {   // a warm star
            c.r = b;
            c.g = (b + 3 * random.random_below(b)) / 4;
            c.b = (c.g + 3 * random.random_below(c.g)) / 4;
        } else {                               // a cool star
            c.b = b;
            c.g = (3 * b + random.random_below(b)) / 4;
            c.r = (3 * c.g + random.random_below(c.g)) / 4;
        }
    }
}

xirr_sky_light xirr_sky_light_at(const xirr_sky_state &state)
{
    xirr_sky_light light;
    // Overcast or indoors caps brightness at 208 and sets dim.
    light.limit = state.overcast || !state.outdoors ? 208 : 255;
    light.dim = state.overcast || !state.outdoors;
    const int M = light.limit;
    const int m = state.minute;
    int blue;
    // Blue ramps up over minutes 360..434, stays at M through 1124 and ramps down over 1125..1199.
    // With M=255 and m=400, blue is 40*255/75 = 136, so sky is (45, 90, 136) and stars is 119.
    if (m < 360 || m > 1199)
        blue = 0;
    else if (m < 435)
        blue = (m - 360) * M / 75;
    else if (m <= 1124)
        blue = M;
    else
        blue = (1200 - m) * M / 75;
    light.sky = {blue / 3, 2 * blue / 3, blue};
    light.stars = M - blue;
    return light;
}

int xirr_sky_offset(int width, int minute)
{
    const int64_t band = 2 * (int64_t)width;
    // A zero or negative width gives offset 0 and avoids dividing a meaningless band.
    if (band <= 0)
        return 0;
    // C++ % keeps the sign, so a negative minute is moved up by a day. For -1 this gives 1439, and
    // with W=100 the offset is 200*1439/1440 = 199.
    int64_t in_day = minute % xirr_minutes_per_day;
    if (in_day < 0)
        in_day += xirr_minutes_per_day;
    return (int)(band * in_day / xirr_minutes_per_day);
}

int xirr_paint_sky(xirr_bitmap &bitmap, const xirr_sky_state &state, const xirr_star_field &stars)
{
    const int W = bitmap.GetWidth();
    const int H = bitmap.GetHeight();
    if (!state.sky_visible) {
        bitmap.Clear(black);
        bitmap.DrawLine(0, 0, 0, H - 1, no_sky_edge);
        bitmap.DrawLine(W - 1, 0, W - 1, H - 1, no_sky_edge);
        return 0;
    }
    const xirr_sky_light light = xirr_sky_light_at(state);
    const xirr_rgb &sky = light.sky;
    const int m = state.minute;
    bitmap.Clear(sky);

    // The dawn glow covers the left eighth. Its strength rises to 255 at m=405 ((75)*510/150) and
    // folds back down toward 0 by 479. The dusk glow mirrors this on the right eighth and peaks at
    // m=1140.
    if (m >= 330 && m < 480)
        bitmap.DrawXGradientRectangle(0, 0, W / 8, H, glow_colour(fold((m - 330) * 510 / 150), sky), sky);
    if (m >= 1050 && m < 1230)
        bitmap.DrawXGradientRectangle(W - W / 8, 0, W - 1, H, sky,
                                      glow_colour(fold((1230 - m) * 510 / 180), sky));

    const int offset = xirr_sky_offset(W, m);
    // Dimmed light halves star brightness, and each star's colour is scaled by s/M but never drawn
    // darker than the sky.
    const int s = light.dim ? light.stars / 2 : light.stars;
    const int M = light.limit;
    int drawn = 0;
    for (int i = 0; i < xirr_star_field::count; ++i) {
        const int64_t x = on_band((int64_t)(2.0f * stars.x[i] * W) + offset, W);
        const int y = (int)(2.0f * stars.y[i] * H);
        // A star is skipped and not counted when its doubled y passes the height or its band
        // position falls in the unseen half.
        if (x < 0 || x >= W || y >= H)
            continue;
        const xirr_rgb &c = stars.colour[i];
        bitmap.SetPixel((int)x, y,
                        std::max(c.r * s / M, sky.r), std::max(c.g * s / M, sky.g),
                        std::max(c.b * s / M, sky.b));
        ++drawn;
    }

    // Sun and moon use the same offset as the stars, so they move with them. Their x may fall
    // outside the strip, and the bitmap clips them.
    const int64_t sun_x = on_band((int64_t)W * sun_position / xirr_minutes_per_day + offset, W);
    const int64_t moon_x = on_band((int64_t)W * moon_position / xirr_minutes_per_day + offset, W);
    draw_body(bitmap, (int)sun_x, H, light.dim ? sun_dim : sun_clear);
    draw_body(bitmap, (int)moon_x, H, light.dim ? moon_dim : moon_clear);

    // The edges are drawn last, so no star or body covers them.
    bitmap.DrawLine(0, 0, 0, H - 1, white);
    bitmap.DrawLine(W - 1, 0, W - 1, H - 1, white);
    return drawn;
}
