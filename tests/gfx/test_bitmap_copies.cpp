/*
 * Checks the bitmap copy routines against hand-worked pixels: the copy that takes all four bytes,
 * the copy that uses alpha, a bitmap drawn onto itself, and the conversion into 32-bit ARGB words.
 * Most pictures come from numbered(), where each pixel encodes its own position, so a wrong offset
 * or clip shows up as a wrong number rather than as a plausible colour. A pixel is read back as
 * four bytes in red, green, blue, alpha order.
 */
#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_bitmap_argb.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bitmap_pictures.h"

using th_test::pixel;
using th_test::rgba;

namespace {

// Each pixel encodes its place: red 10x+1, green 10y+1, blue 200, alpha 100+x+10y, so pixel (2, 1)
// is {21, 11, 200, 112}.
xirr_bitmap numbered(int w, int h)
{
    xirr_bitmap b(w, h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            b.SetPixel(x, y, 10 * x + 1, 10 * y + 1, 200);
            // Alpha is written after SetPixel, straight into the fourth byte, so it replaces
            // whatever SetPixel left there.
            b.GetRow(y)[x * 4 + 3] = static_cast<uint8_t>(100 + x + 10 * y);
        }
    return b;
}

}  // namespace

TEST(xirr_bitmap_copies, ignoring_alpha_copies_every_byte_clipped)
{
    const xirr_bitmap source = numbered(3, 2);
    xirr_bitmap target(4, 3);
    // Source column 2 would land at x 4, past the target's width of 4, so it is clipped. Target
    // (3, 2) gets source (1, 1), which is {11, 11, 200, 111}.
    target.DrawBitmapIgnoreAlpha(source, 2, 1);
    EXPECT_EQ(pixel(target, 2, 1), (rgba{1, 1, 200, 100}));
    EXPECT_EQ(pixel(target, 3, 2), (rgba{11, 11, 200, 111}));
    // Pixels outside the copy keep a new bitmap's opaque black.
    EXPECT_EQ(pixel(target, 1, 1), (rgba{0, 0, 0, 255}));

    // Placed above and left of the target: its lower right part lands at
    // the origin.
    xirr_bitmap corner(2, 2);
    // Offset (-2, -1) maps target (0, 0) to source (2, 1). Target (1, 0) and (0, 1) would need
    // source column 3 or row 2, which do not exist.
    corner.DrawBitmapIgnoreAlpha(source, -2, -1);
    EXPECT_EQ(pixel(corner, 0, 0), (rgba{21, 11, 200, 112}));
    EXPECT_EQ(pixel(corner, 1, 0), (rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixel(corner, 0, 1), (rgba{0, 0, 0, 255}));
}

TEST(xirr_bitmap_copies, using_alpha_draws_the_source_over_black_and_keeps_target_alpha)
{
    struct alpha_case {
        rgba source, expected;
    };
    // Every expected colour fits source times source alpha divided by 256, rounded down:
    // 200·128/256 = 100 and 255·255/256 = 254. Alpha 0 and alpha 1 both leave black, and the
    // target's alpha 77 stays in all four cases.
    const alpha_case cases[] = {
        {{200, 100, 50, 128}, {100, 50, 25, 77}},
        {{255, 255, 255, 255}, {254, 254, 254, 77}},
        {{255, 10, 90, 0}, {0, 0, 0, 77}},
        {{7, 8, 9, 1}, {0, 0, 0, 77}},
    };
    for (const alpha_case &c : cases) {
        xirr_bitmap source(1, 1);
        std::copy(c.source.begin(), c.source.end(), source.GetRow(0));
        xirr_bitmap target(1, 1);
        // The grey 90 is gone from every expected result, so the source is drawn over black rather
        // than over what the target held.
        target.Clear({90, 90, 90});
        target.GetRow(0)[3] = 77;
        target.DrawBitmapUseAlpha(source, 0, 0);
        EXPECT_EQ(pixel(target, 0, 0), c.expected) << "source alpha " << c.source[3];
    }
}

// Drawing a bitmap onto itself moves its pixels as a copy taken first would.
TEST(xirr_bitmap_copies, drawing_onto_itself_is_a_scroll)
{
    // Each axis both ways, three diagonals and a zero move, so overlapping copies are tried in
    // several directions.
    const std::vector<std::pair<int, int>> moves = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}, {2, 3}, {-2, 3}, {3, -2}, {0, 0}};
    for (int use_alpha = 0; use_alpha < 2; use_alpha++)
        for (const auto &m : moves) {
            xirr_bitmap scrolled = numbered(6, 5), expected = numbered(6, 5);
            // before is never drawn on, so expected is what the draw gives when source and target
            // do not overlap.
            const xirr_bitmap before = numbered(6, 5);
            if (use_alpha) {
                scrolled.DrawBitmapUseAlpha(scrolled, m.first, m.second);
                expected.DrawBitmapUseAlpha(before, m.first, m.second);
            } else {
                scrolled.DrawBitmapIgnoreAlpha(scrolled, m.first, m.second);
                expected.DrawBitmapIgnoreAlpha(before, m.first, m.second);
            }
            EXPECT_TRUE(th_test::same_pixels(scrolled, expected))
                << (use_alpha ? "using" : "ignoring") << " alpha, by (" << m.first << ", " << m.second << ")";
        }
}

// The screen's layout: a word per pixel, alpha on top, colours premultiplied
// and rounded as GDK premultiplies; rows at the surface's stride, the bytes
// past a row's end left alone.
TEST(xirr_bitmap_copies, argb32_words_are_premultiplied_like_the_toolkits)
{
    struct word_case {
        rgba source;
        uint32_t expected;
    };
    // Colours are premultiplied and rounded to nearest: 128·128/255 = 64.25 gives 0x40; 200·1/255
    // = 0.78 gives 0x01 while 100·1/255 gives 0x00; alpha 0 makes the whole word 0.
    const word_case cases[] = {
        {{10, 20, 30, 255}, 0xff0a141eu},
        {{255, 255, 255, 0}, 0x00000000u},
        {{255, 128, 0, 128}, 0x80804000u},
        {{200, 100, 50, 1}, 0x01010000u},
        {{0, 255, 0, 254}, 0xfe00fe00u},
    };
    // n is 5, one pixel per case; both rows hold the same pixels, so a row-offset error shows.
    const int n = static_cast<int>(sizeof cases / sizeof cases[0]);
    xirr_bitmap source(n, 2);
    for (int x = 0; x < n; x++)
        for (int y = 0; y < 2; y++)
            std::copy(cases[x].source.begin(), cases[x].source.end(), source.GetRow(y) + 4 * x);
    // The stride is one word longer than a row; the spare words keep the 0x12345678 filler to
    // prove nothing is written past a row's end.
    const int stride = 4 * (n + 1);
    std::vector<uint32_t> words(2 * (n + 1), 0x12345678u);
    // Words are compared as uint32_t values, so the check is on native-order words per pixel, not
    // on a byte sequence.
    xirr_bitmap_to_argb32(source, reinterpret_cast<uint8_t *>(words.data()), stride);
    for (int y = 0; y < 2; y++) {
        for (int x = 0; x < n; x++)
            EXPECT_EQ(words[y * (n + 1) + x], cases[x].expected) << "pixel " << x << " of row " << y;
        EXPECT_EQ(words[y * (n + 1) + n], 0x12345678u) << "past row " << y;
    }
}

// Opaque rows take a faster road than the rest: rows of several widths,
// each opaque or with one translucent pixel somewhere, convert alike, and
// the conversion says whether every pixel was opaque.
TEST(xirr_bitmap_copies, argb32_rows_with_and_without_translucent_pixels_convert_alike)
{
    struct row_case {
        int width;
        int translucent;   // the pixel with alpha 128, or -1
    };
    // Widths 1, 4, 7 and 17, each either fully opaque or with one translucent pixel at the first,
    // a middle or the last position.
    const row_case cases[] = {{1, -1}, {1, 0}, {4, -1}, {4, 2}, {7, -1}, {7, 6}, {17, -1}, {17, 1}, {17, 16}};
    for (const row_case &c : cases) {
        xirr_bitmap source(c.width, 1);
        std::vector<uint32_t> expected(static_cast<size_t>(c.width));
        for (int x = 0; x < c.width; x++) {
            const uint8_t r = static_cast<uint8_t>(17 * x + 1), g = static_cast<uint8_t>(255 - 9 * x),
                          b = static_cast<uint8_t>(3 * x + 100);
            const bool translucent = x == c.translucent;
            const rgba pixel = {r, g, b, static_cast<uint8_t>(translucent ? 128 : 255)};
            std::copy(pixel.begin(), pixel.end(), source.GetRow(0) + 4 * x);
            // A translucent pixel uses the same rounding as above, (c·128 + 127)/255: at x = 1 red
            // is 18 and becomes 9. Opaque pixels keep their bytes, with alpha 0xff on top.
            expected[static_cast<size_t>(x)] =
                translucent ? 0x80000000u | ((r * 128u + 127) / 255) << 16 | ((g * 128u + 127) / 255) << 8 |
                                  ((b * 128u + 127) / 255)
                            : 0xff000000u | static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | b;
        }
        std::vector<uint32_t> words(static_cast<size_t>(c.width));
        // The return value must match whether every pixel is opaque. Here the stride equals the
        // row, so there is no spare space.
        EXPECT_EQ(xirr_bitmap_to_argb32(source, reinterpret_cast<uint8_t *>(words.data()), 4 * c.width),
                  c.translucent < 0);
        EXPECT_EQ(words, expected) << "width " << c.width << ", translucent pixel " << c.translucent;
    }
}
