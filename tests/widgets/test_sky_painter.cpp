/*
 * Checks the sky strip painter and the pieces it uses. xirr_sky_light_at turns a minute of the
 * day, plus the outdoors, visibility and overcast flags, into a sky colour, a star brightness and
 * a dim flag. xirr_sky_offset turns the minute into a shift across a band twice the strip's width.
 * xirr_paint_sky draws sky, stars, sun or moon and edges into a W x H bitmap, using a star field
 * built from a xirr_random generator. Star, sun and moon positions are recomputed here from the
 * same field and offset, so placement, repeatability and negative or huge minutes are checked
 * without stored images.
 */
#include "widgets/sky_painter.h"

#include "foundation/xirr_random.h"
#include "gfx/xirr_bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <set>
#include <utility>

namespace {

// The sun and moon checks below use H / 5 (3 for H = 19) as their inner radius.
constexpr int W = 300;
constexpr int H = 19;
constexpr xirr_rgb black = {0, 0, 0};
constexpr xirr_rgb white = {255, 255, 255};

// Outdoors with the sky visible, so only the minute and the default overcast value affect the
// light.
xirr_sky_state clear_outdoors(int minute)
{
    xirr_sky_state s;
    s.outdoors = 1;
    s.sky_visible = 1;
    s.minute = minute;
    return s;
}

xirr_rgb pixel(const xirr_bitmap &b, int x, int y)
{
    uint8_t p[4] = {};
    b.GetPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

// Compares each row's full stride of bytes, so two paintings match only if every byte does.
bool same_pixels(const xirr_bitmap &a, const xirr_bitmap &b)
{
    for (int y = 0; y < a.GetHeight(); ++y)
        if (memcmp(a.GetRow(y), b.GetRow(y), a.GetStride()) != 0)
            return false;
    return true;
}

// The stars' pixels as the shared generator's field puts them for minute
// (the positions of the design, reduced to the strip).
std::set<std::pair<int, int>> star_pixels(const xirr_star_field &stars, int minute)
{
    std::set<std::pair<int, int>> at;
    const int offset = xirr_sky_offset(W, minute);
    for (int i = 0; i < xirr_star_field::count; ++i) {
        int x = (int)(2.0f * stars.x[i] * W) + offset;
        if (x > 2 * W)
            x -= 2 * W;
        const int y = (int)(2.0f * stars.y[i] * H);
        if (x >= 0 && x < W && y < H)
            at.insert({x, y});
    }
    return at;
}

class sky_painter_test : public ::testing::Test {
protected:
    // The stars of a fresh shared generator, as the client makes them.
    xirr_random random;
    // Built from a freshly constructed generator, so every test sees the same stars.
    xirr_star_field stars{random};

    xirr_bitmap paint(const xirr_sky_state &state, int *drawn = nullptr)
    {
        xirr_bitmap b(W, H);
        // The returned count is handed out only when the caller asks for it.
        const int n = xirr_paint_sky(b, state, stars);
        if (drawn)
            *drawn = n;
        return b;
    }
};

}  // namespace

TEST_F(sky_painter_test, StarsRepeatFromTheSameGeneratorStateWithinTheirColourRanges)
{
    // A second fresh generator must give identical stars. x fractions lie in [0, 1), and the
    // brighter of each colour's red and blue lies in 192 to 255, with green no brighter.
    xirr_random again;
    const xirr_star_field same(again);
    for (int i = 0; i < xirr_star_field::count; ++i) {
        EXPECT_EQ(same.x[i], stars.x[i]);
        EXPECT_EQ(same.y[i], stars.y[i]);
        EXPECT_EQ(same.colour[i], stars.colour[i]);
        EXPECT_GE(stars.x[i], 0.0f);
        EXPECT_LT(stars.x[i], 1.0f);
        const xirr_rgb &c = stars.colour[i];
        const int brightest = std::max(c.r, c.b);
        EXPECT_GE(brightest, 192);
        EXPECT_LE(brightest, 255);
        EXPECT_LE(c.g, brightest);
    }
}

TEST(SkyLight, ColoursAndStarBrightnessFollowTheMinute)
{
    const struct {
        const char *name;
        int minute, outdoors, overcast;
        xirr_rgb sky;
        int stars, dim;
    } cases[] = {
        {"midnight", 0, 1, 0, {0, 0, 0}, 255, 0},
        {"last minute of the night", 359, 1, 0, {0, 0, 0}, 255, 0},
        {"dawn at 400: B = 40 * 255 / 75", 400, 1, 0, {45, 90, 136}, 255 - 136, 0},
        {"day", 720, 1, 0, {85, 170, 255}, 0, 0},
        {"dusk at 1160 mirrors dawn at 400", 1160, 1, 0, {45, 90, 136}, 255 - 136, 0},
        {"night after 1199", 1200, 1, 0, {0, 0, 0}, 255, 0},
        {"overcast day", 720, 1, 1, {69, 138, 208}, 0, 1},
        {"clear sky seen from inside", 720, 0, 0, {69, 138, 208}, 0, 1},
        {"a negative minute is night", -720, 1, 0, {0, 0, 0}, 255, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        xirr_sky_state s = clear_outdoors(c.minute);
        s.outdoors = c.outdoors;
        s.overcast = c.overcast;
        const xirr_sky_light light = xirr_sky_light_at(s);
        EXPECT_EQ(light.sky, c.sky);
        EXPECT_EQ(light.stars, c.stars);
        EXPECT_EQ(light.dim, c.dim);
    }
}

TEST(SkyOffset, AnyMinuteGivesAnOffsetInsideTheBand)
{
    // Every minute, INT_MIN and INT_MAX included, must land in [0, 2W) and match its place within
    // a 1440-minute day.
    for (int minute : {0, 1, 720, 1439, 1440, -1, -720, -1441, INT_MAX, INT_MIN, 1000000007}) {
        SCOPED_TRACE(minute);
        const int offset = xirr_sky_offset(W, minute);
        EXPECT_GE(offset, 0);
        EXPECT_LT(offset, 2 * W);
        // The double remainder maps negative minutes into 0 to 1439, so -1 becomes 1439.
        const int in_day = ((minute % 1440) + 1440) % 1440;
        EXPECT_EQ(offset, xirr_sky_offset(W, in_day));
    }
    // Noon, the middle of the day, maps to exactly W.
    EXPECT_EQ(xirr_sky_offset(W, 720), W);
}

TEST_F(sky_painter_test, NoVisibleSkyIsBlackBetweenGreyEdges)
{
    xirr_sky_state s = clear_outdoors(720);
    s.sky_visible = 0;
    s.overcast = 1;
    int drawn = -1;
    const xirr_bitmap b = paint(s, &drawn);
    // With no visible sky the painter reports nothing drawn, paints the two outer columns grey 160
    // and leaves the inside black.
    EXPECT_EQ(drawn, 0);
    const xirr_rgb grey = {160, 160, 160};
    for (int y = 0; y < H; ++y) {
        EXPECT_EQ(pixel(b, 0, y), grey);
        EXPECT_EQ(pixel(b, W - 1, y), grey);
        for (int x = 1; x < W - 1; ++x)
            ASSERT_EQ(pixel(b, x, y), black) << x << "," << y;
    }
}

TEST_F(sky_painter_test, TheSameStateDrawsTheSamePixels)
{
    // Painting has no hidden randomness: the same minute, even a negative one, gives
    // byte-identical bitmaps.
    for (int minute : {0, 400, 720, 1160, -5000}) {
        SCOPED_TRACE(minute);
        EXPECT_TRUE(same_pixels(paint(clear_outdoors(minute)), paint(clear_outdoors(minute))));
    }
}

TEST_F(sky_painter_test, NightShowsTheGeneratorsStarsAndTheMoon)
{
    const int minute = 60;
    int drawn = 0;
    const xirr_bitmap b = paint(clear_outdoors(minute), &drawn);
    const auto expected = star_pixels(stars, minute);
    // More than 20 visible stars keeps the comparison meaningful.
    ASSERT_GT(expected.size(), 20u);
    int lit = 0;
    for (const auto &at : expected)
        lit += pixel(b, at.first, at.second) != black;
    EXPECT_EQ(lit, (int)expected.size());
    // The returned count covers at least every star visible in the strip.
    EXPECT_GE(drawn, (int)expected.size());
    // Elsewhere the night sky is black, apart from the moon and the edges.
    const int moon_x = xirr_sky_offset(W, minute) + W * 612 / 1440;
    int other = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 1; x < W - 1; ++x)
            if (!expected.count({x, y}) && std::abs(x - moon_x) > H / 5 + 2)
                other += pixel(b, x, y) != black;
    EXPECT_EQ(other, 0);
    EXPECT_EQ(pixel(b, moon_x, H / 2), white);
}

TEST_F(sky_painter_test, DawnGlowsAtTheLeftAndDuskAtTheRight)
{
    const xirr_bitmap dawn = paint(clear_outdoors(400));
    const xirr_bitmap noon = paint(clear_outdoors(720));
    const xirr_bitmap dusk = paint(clear_outdoors(1160));
    const xirr_rgb day_sky = {85, 170, 255};
    const xirr_rgb twilight = {45, 90, 136};
    const int y = H - 2;   // below sun and moon
    // Dawn at 400: glow g = 70 * 510 / 150 = 238, starting red at the left.
    EXPECT_GT(pixel(dawn, 1, y).r, 200);
    EXPECT_EQ(pixel(dawn, W / 2, y), twilight);
    EXPECT_EQ(pixel(dawn, W - 2, y), twilight);
    // Dusk at 1160: g = 70 * 510 / 180 = 198, reddest at the right.
    EXPECT_GT(pixel(dusk, W - 2, y).r, 150);
    // Each glow reaches only its own end: the dawn glow leaves the right side plain twilight, and
    // the dusk glow leaves the left side.
    EXPECT_EQ(pixel(dusk, 1, y), twilight);
    // Noon has neither glow and the full day colour.
    EXPECT_EQ(pixel(noon, 1, y), day_sky);
    EXPECT_EQ(pixel(noon, W - 2, y), day_sky);
    // White edges whenever the sky is seen.
    for (const xirr_bitmap *b : {&dawn, &noon, &dusk}) {
        EXPECT_EQ(pixel(*b, 0, 0), white);
        EXPECT_EQ(pixel(*b, W - 1, H - 1), white);
    }
}

TEST_F(sky_painter_test, NoonShowsTheSunWhereTheBandPutsIt)
{
    const xirr_bitmap noon = paint(clear_outdoors(720));
    // 2052/1440 of W is 427. Adding the noon offset of W and wrapping back by 2W gives column 127.
    const int sun_x = W * 2052 / 1440 + W - 2 * W;
    EXPECT_EQ(pixel(noon, sun_x, H / 2), white);                      // inner
    // Four columns out, just past the inner radius of 3, the pixel is the yellow ring.
    EXPECT_EQ(pixel(noon, sun_x + H / 5 + 1, H / 2), (xirr_rgb{255, 255, 0}));   // outer ring
    // No stars by day: every other pixel is the sky.
    int other = 0;
    for (int x = 1; x < W - 1; ++x)
        if (std::abs(x - sun_x) > H / 5 + 2)
            other += pixel(noon, x, H / 2) != (xirr_rgb{85, 170, 255});
    EXPECT_EQ(other, 0);
    // Overcast dims the sun.
    xirr_sky_state cloudy = clear_outdoors(720);
    cloudy.overcast = 1;
    // Under cloud, the sun's centre becomes grey 224 instead of white.
    EXPECT_EQ(pixel(paint(cloudy), sun_x, H / 2), (xirr_rgb{224, 224, 224}));
}

TEST_F(sky_painter_test, StarsStayInsideTheStripForAnyMinute)
{
    // Night by its colours whatever the minute; the stars stand where the
    // minute's place within the day puts them, never outside the strip.
    for (int minute : {-720, -1, INT_MIN, INT_MAX, 1440 * 1000 + 60}) {
        SCOPED_TRACE(minute);
        int drawn = 0;
        const xirr_bitmap b = paint(clear_outdoors(minute), &drawn);
        // Star positions follow the minute reduced into the day, so INT_MAX acts as minute 127 and
        // a thousand days plus 60 acts as minute 60.
        const int in_day = ((minute % 1440) + 1440) % 1440;
        const auto expected = star_pixels(stars, in_day);
        EXPECT_GT(drawn, 0);
        int lit = 0;
        for (const auto &at : expected)
            lit += pixel(b, at.first, at.second) != black;
        EXPECT_EQ(lit, (int)expected.size());
    }
}
