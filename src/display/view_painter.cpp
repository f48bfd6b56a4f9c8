/*
 * Paints the scrollback into a bitmap from the bottom up, and derives the per-byte widths and the
 * line height the store lays text out with. The bitmap is cleared to the background before the
 * store's lock is taken for the whole pass. A font height below 1 therefore leaves only the
 * background.
 */
#include "display/view_painter.h"

#include "display/selection.h"
#include "display/text_store.h"
#include "foundation/debug_log.h"
#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <mutex>

namespace {

xirr_rgb chunk_colour(const xirr_textctrl_chunk *chunk)
{
    const uint32_t rgb = chunk->rgb();
    // Red is taken from bit 16 up, green and blue from the two bytes below it.
    return {static_cast<int>(rgb >> 16), static_cast<int>((rgb >> 8) & 0xff), static_cast<int>(rgb & 0xff)};
}

void paint_line(xirr_bitmap &bitmap, const xirr_glyph_set &glyphs, const int *widths,
                const xirr_textctrl_line &line, int y, int selected, int first, int last)
{
    const int right = bitmap.GetWidth();
    int x = 1;
    int offset = 0;
    for (const xirr_textctrl_chunk *chunk = line.first_chunk(); chunk; chunk = chunk->next_chunk()) {
        const xirr_rgb colour = chunk_colour(chunk);
        const char *text = chunk->text();
        for (int i = 0; i < chunk->length(); i++, offset++) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const int width = widths[c];
            const xirr_glyph *glyph = glyphs.glyph_for_byte(c);
            // Bytes with no width or glyph are skipped without moving x but still count in offset,
            // so selection offsets stay the store's byte offsets.
            if (width == 0 || !glyph)
                continue;
            // first and last are inclusive offsets within this line.
            if (selected && offset >= first && offset <= last)
                bitmap.DrawTextGlyph(*glyph, x, y, colour, XIRR_SELECTION_BACKGROUND);
            else
                bitmap.DrawTextGlyphTransparent(*glyph, x, y, colour);
            x += width;
            // Drawing ends at the first glyph that reaches the right edge; the rest of the line is
            // clipped.
            if (x >= right)
                return;
        }
    }
}

}  // namespace

int xirr_view_metrics(const xirr_glyph_set &glyphs, int compact, int widths[256])
{
    for (int c = 0; c < 256; c++) {
        int h = 0;
        widths[c] = 0;
        // widths[c] is zeroed first, so it stays 0 should character_extent leave it unset, and the
        // painter then skips that byte.
        glyphs.character_extent(c, &widths[c], &h);
    }
    int w = 0, h = 0;
    glyphs.character_extent('f', &w, &h);
    // The line height is the height of 'f', one pixel less in compact mode.
    return compact ? h - 1 : h;
}

void xirr_paint_text_view(xirr_bitmap &bitmap, const xirr_glyph_set &glyphs, xirr_textctrl_store &store,
                          const xirr_selection &selection, xirr_rgb background)
{
    bitmap.Clear(background);
    std::lock_guard<xirr_textctrl_store> guard(store);
    const int h = store.font_height();
    if (h < 1) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_textctrl::repaint_internal(), font height %d.\n", h);
        return;
    }
    const int *widths = store.char_widths();
    int y = bitmap.GetHeight() - h - 1;
    for (int index = store.display_line(); y > -h && index >= 0; index--, y -= h) {
        const xirr_textctrl_line *line = store.line(index);
        if (!line)
            continue;   // the display line may lie below the last line
        int first = 0, last = -1;
        const int selected = selection.line_range(index, &first, &last);
        paint_line(bitmap, glyphs, widths, *line, y, selected, first, last);
    }
}
