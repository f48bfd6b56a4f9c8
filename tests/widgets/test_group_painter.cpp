/*
 * Draws group bars and whole group panels into small xirr_bitmap targets and checks the result
 * pixel by pixel. The helpers turn one bitmap row into a string of '#' and '.' marking where a
 * given colour appears, so each expected span reads as a short pattern. The bar cases cover
 * xirr_draw_group_bar's fill for left and right placement, inversion, and zero, negative and
 * out-of-range values. The paint cases lay members out with xirr_group_entries and check the
 * frame, separator, bar widths and name placement from xirr_paint_group.
 */
#include "widgets/group_painter.h"

#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

constexpr xirr_rgb black = {0, 0, 0};
// The health fill colour. Rows are matched against it exactly, so frame or background pixels show
// as '.'.
const xirr_rgb fill = xirr_group_health_colours.fill;

// Reads up to four channels into a zeroed buffer and keeps the first three as the RGB triple.
xirr_rgb pixel(const xirr_bitmap &b, int x, int y)
{
    uint8_t p[4] = {};
    b.GetPixel(x, y, p);
    return {p[0], p[1], p[2]};
}

// The columns of row y holding colour.
std::string columns(const xirr_bitmap &b, int y, xirr_rgb colour)
{
    std::string row;
    for (int x = 0; x < b.GetWidth(); ++x)
        row += pixel(b, x, y) == colour ? '#' : '.';
    return row;
}

// All other look fields keep their defaults; the bar cases vary only placement and inversion.
xirr_group_look look(int placement, int inverted)
{
    xirr_group_look l;
    l.placement = placement;
    l.inverted = inverted;
    return l;
}

// A 10-pixel bar at x 2, row 2, 6 high, on a 14 x 10 bitmap: the fill
// row (y + 1) of its span.
std::string bar_fill(int v, int m, int placement, int inverted,
                     xirr_group_frame_style frame = XIRR_GROUP_SHADOW)
{
    // The bar covers columns 2 to 11 and rows 2 to 7. The two spare columns on each side make any
    // fill that leaks past the bar visible in the pattern.
    xirr_bitmap b(14, 10);
    xirr_draw_group_bar(b, 2, 2, 10, 6, v, m, xirr_group_health_colours, look(placement, inverted), frame);
    return columns(b, 3, fill);
}

}  // namespace

TEST(GroupBar, SpansFillFromTheirSideAndStayInsideTheBar)
{
    // Each pattern is row 3 of the bitmap. The fill is proportional, so 3 of 10 on a 10-pixel bar
    // lights columns 2 to 4, and the right placement lights the same 3 ending at column 11. A zero
    // maximum draws nothing for value 0 and a full bar otherwise. A value above the maximum shows
    // full, and INT_MAX of INT_MAX must also come out full.
    const struct {
        const char *name;
        int v, m, placement, inverted;
        const char *fill_row;
    } cases[] = {
        {"left, 3 of 10", 3, 10, 1, 0, "..###........."},
        {"left, full", 10, 10, 1, 0, "..##########.."},
        {"left, empty: nothing (the design filled two columns)", 0, 10, 1, 0, ".............."},
        {"left, one point: one column", 1, 10, 1, 0, "..#..........."},
        // The inverted left bar's frame stands on its last column.
        {"left inverted, 3 of 10: the missing part from the notch", 3, 10, 1, 1, "....#######..."},
        {"left inverted, empty: the whole bar, not a column before it", 0, 10, 1, 1, "..#########..."},
        {"left inverted, full: nothing", 10, 10, 1, 1, ".............."},
        {"right, 3 of 10", 3, 10, 2, 0, ".........###.."},
        {"right, empty: nothing", 0, 10, 2, 0, ".............."},
        {"right inverted, 3 of 10", 3, 10, 2, 1, "..########...."},
        {"right inverted, empty: the whole bar", 0, 10, 2, 1, "..##########.."},
        {"maximum 0 and value 0: no bar at all", 0, 0, 1, 0, ".............."},
        {"maximum 0 and value 5: full", 5, 0, 1, 0, "..##########.."},
        {"value above the maximum: full", 50, 10, 1, 0, "..##########.."},
        {"negative value: empty", -5, 10, 1, 0, ".............."},
        {"huge values computed wide", INT_MAX, INT_MAX, 1, 0, "..##########.."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bar_fill(c.v, c.m, c.placement, c.inverted), c.fill_row);
    }
}

// Counts lit fill columns for value 0 and value 1 out of 10, across both placements and both frame
// styles. An empty bar must light strictly fewer.
TEST(GroupBar, EmptyBarShowsLessThanOnePoint)
{
    for (int placement : {1, 2}) {
        for (xirr_group_frame_style frame : {XIRR_GROUP_SHADOW, XIRR_GROUP_BOXED}) {
            const std::string empty = bar_fill(0, 10, placement, 0, frame);
            const std::string one = bar_fill(1, 10, placement, 0, frame);
            EXPECT_LT(std::count(empty.begin(), empty.end(), '#'), std::count(one.begin(), one.end(), '#'));
        }
    }
}

// With value and maximum both 0, not even the boxed frame is drawn, so every pixel of the bitmap
// stays black.
TEST(GroupBar, NoBarAtAllDrawsNoFrame)
{
    xirr_bitmap b(14, 10);
    xirr_draw_group_bar(b, 2, 2, 10, 6, 0, 0, xirr_group_health_colours, look(1, 0), XIRR_GROUP_BOXED);
    for (int y = 0; y < 10; ++y)
        EXPECT_EQ(columns(b, y, black), std::string(14, '#'));
}

TEST(GroupPaint, EntriesTheSeparatorAndTheFrame)
{
    // The first member has full health, 100 of 100. The second, a dash-marked follower, has half,
    // 50 of 100.
    const std::string payload = "100 100 0 0 50 100 Al\n50 100 0 0 100 100 -Bran-";
    const auto members = xirr_parse_group(payload.data(), payload.size());
    const xirr_group_heights h = xirr_group_heights_for(15);
    const auto entries = xirr_group_entries(members, h);
    // The height comes from xirr_group_needed_height so both entries fit. A width of 160 makes the
    // inner width 158 that is passed to xirr_group_bar_width below.
    xirr_bitmap b(160, xirr_group_needed_height(members, h));
    xirr_group_look l = look(1, 0);
    // A pure blue frame differs from both black and the fill, so frame pixels can be told apart.
    l.frame = {0, 0, 255};
    // No glyph set is given; only frame, separator and bar pixels are checked here.
    xirr_paint_group(b, members, entries, l, nullptr);

    // Frame with black corners.
    EXPECT_EQ(pixel(b, 0, 0), black);
    EXPECT_EQ(pixel(b, 1, 0), l.frame);
    EXPECT_EQ(pixel(b, 0, 1), l.frame);
    EXPECT_EQ(pixel(b, 159, b.GetHeight() - 1), black);
    // The separator line before Bran, from x 2 to W - 3.
    const int sep = entries[1].separator_y;
    // Columns 0 and 159 are the frame's sides, columns 1 and 158 are gaps, and the line covers the
    // 156 columns between them.
    EXPECT_EQ(columns(b, sep, l.frame), "#." + std::string(156, '#') + ".#");   // with the frame's sides
    // Vertical style: bw = (158 - 3) * 7 / 16 - 3 = 64. Al's health is full,
    // Bran's half.
    const int bw = xirr_group_bar_width(158, 1);
    EXPECT_EQ(bw, 64);
    auto filled = [&](int y) {
        const std::string row = columns(b, y, fill);
        return (int)std::count(row.begin(), row.end(), '#');
    };
    // Two rows below the first entry's top, but never above row 1. The row after this one must be
    // filled across the whole 64-column bar.
    const int al_top = std::max(1, entries[0].y + 2);
    EXPECT_EQ(filled(al_top + 1), bw);
    // Half health fills 64 / 2 = 32 columns in the second entry.
    EXPECT_EQ(filled(entries[1].y + 2), bw / 2);
}

TEST(GroupPaint, HorizontalNamesSitRightInTheTextAreaAndLeftAtTheSide)
{
    // A font of 6 x 10 inked blocks, so the name's place shows.
    class block_font : public xirr_glyph_set {
    public:
        // Every glyph from XIRR_GLYPH_FIRST to XIRR_GLYPH_LAST is a fully inked 6 x 10 block, so a
        // two-letter name inks a run of exactly 12 columns.
        block_font()
        {
            for (int code = XIRR_GLYPH_FIRST; code <= XIRR_GLYPH_LAST; ++code) {
                xirr_glyph *g = slot(code);
                g->create(6, 10);
                for (int y = 0; y < 10; ++y)
                    for (int x = 0; x < 6; ++x)
                        g->row(y)[x] = 255;
            }
        }
    } font;
    const std::string payload = "1 1 1 1 1 1 Al";
    const auto members = xirr_parse_group(payload.data(), payload.size());
    const xirr_group_heights h = xirr_group_heights_for(15);
    const auto entries = xirr_group_entries(members, h);
    // The expected text colour is 254 grey; a pure white pixel would not match.
    const xirr_rgb ink = {254, 254, 254};
    for (int placement : {1, 2}) {
        xirr_bitmap b(160, xirr_group_needed_height(members, h));
        xirr_group_look l = look(placement, 0);
        l.style = 2;
        xirr_paint_group(b, members, entries, l, &font);
        // Row y + 1 of the entry crosses the name's glyphs.
        const std::string row = columns(b, entries[0].y + 1, ink);
        const size_t first = row.find('#'), last = row.rfind('#');
        if (placement == 1) {
            // Placed at the left, the name starts at column 3.
            EXPECT_EQ(first, 3u);
        } else {
            EXPECT_EQ(last, 158u - 1);   // ends at the box's width w = W - 2
        }
        EXPECT_EQ(last - first + 1, 12u);
    }
}
