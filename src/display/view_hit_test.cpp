/*
 * Maps a client pixel to a line and character offset, counting rows upwards from the bottom row,
 * which shows the store's display line.
 */
#include "display/view_hit_test.h"

#include "display/text_store.h"
#include "foundation/debug_log.h"

#include <algorithm>
#include <mutex>

namespace {

long long floor_div(long long a, long long b)
{
    const long long q = a / b;
    // C++ division truncates toward zero; this rounds down instead, so a point just above the
    // bottom row (a small negative difference) lands on the row above rather than on row 0.
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

xirr_text_position xirr_translate_xy_to_line_and_offset(xirr_textctrl_store &store, int client_height,
                                                        int x, int y)
{
    std::lock_guard<xirr_textctrl_store> guard(store);
    const int h = store.font_height();
    if (h < 1) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_textctrl::translate_xy_to_line_and_offset(), font height %d.\n", h);
        return {};
    }
    x = std::max(x, 0);
    // Example: client height 100, font height 10: the bottom row spans y 90..99; y 85 gives rows
    // -1, y 105 gives rows 1, and the clamp then keeps the line between 0 and the current line.
    const long long rows = floor_div(static_cast<long long>(y) - (client_height - h), h);
    const int current = store.current_line();
    xirr_text_position at;
    at.line = static_cast<int>(std::clamp<long long>(store.display_line() + rows, 0, current));

    // Lines 0 .. current line always exist.
    const int *widths = store.char_widths();
    long long sum = 0;
    for (const xirr_textctrl_chunk *chunk = store.line(at.line)->first_chunk(); chunk; chunk = chunk->next_chunk()) {
        const char *text = chunk->text();
        for (int i = 0; i < chunk->length(); i++, at.offset++) {
            // Returns at the first character whose right edge reaches x, so x 0 gives offset 0;
            // past the line's end the offset is the line's length.
            sum += widths[static_cast<unsigned char>(text[i])];
            if (sum >= x)
                return at;
        }
    }
    return at;
}
