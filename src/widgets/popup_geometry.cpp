/*
 * Pure size and position arithmetic for popups. Products are widened to 64 bits, and every result
 * is clamped by within, whose upper bound is never allowed below the lower one, so a tiny screen
 * still yields the minimum.
 */
#include "widgets/popup_geometry.h"

#include "foundation/debug_log.h"

#include <algorithm>

namespace {

constexpr int min_height = 24;

int within(long long v, int low, int high)
{
    // within(5000, 24, 768) gives 768; within(10, 24, 10) gives 24, because high is raised to low.
    return (int)std::max<long long>(low, std::min<long long>(v, std::max(low, high)));
}

}  // namespace

void xirr_popup_default_size(int columns, int rows, int char_width, int line_height, int screen_width,
                             int screen_height, int *width, int *height)
{
    // 64-bit products: the server chooses columns and rows.
    long long w = (long long)std::max(1, columns) * std::max(1, char_width);
    // Half a line is added below the rows: 25 rows of 16-pixel lines give 25 * 16 + 8 = 408.
    long long h = (long long)std::max(1, rows) * std::max(1, line_height) + std::max(1, line_height) / 2;
    *width = within(w, 1, screen_width);
    *height = within(h, min_height, screen_height);
}

void xirr_popup_fit_size(int screen_width, int screen_height, int *width, int *height)
{
    *width = within(*width, 1, screen_width);
    *height = within(*height, min_height, screen_height);
}

void xirr_popup_open_position(int x, int y, int width, int screen_width, int screen_height, int *out_x,
                              int *out_y)
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("xirr_popup_button::toggle_state(), position %d, %d.\n", x, y);
    const int half = width / 2;
    // More than half the width must stay on screen: with width 200 and a screen 1024 wide, x must
    // lie in -99..923.
    if (x <= -half || x >= -half + screen_width) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_popup_button::toggle_state(), X value %d too near display edge "
                              "%d, resetting.\n", x, screen_width);
        x = 48;
    }
    if (y < 0 || y >= screen_height - 20) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_popup_button::toggle_state(), Y value %d too near display edge "
                              "%d, resetting.\n", y, screen_height);
        y = 48;
    }
    *out_x = x;
    *out_y = y;
}
