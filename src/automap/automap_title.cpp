/*
 * Keeps the area name in a fixed buffer and draws the title strip. The strip gets a black fill and
 * one of three texts, then the frame and the line under the strip, and last the four outer corners
 * are set back to black.
 */
#include "automap/automap_title.h"

#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <algorithm>
#include <cstring>

void xirr_automap_title::set_area(const char *payload, size_t length)
{
    // A null payload stores an empty name. area has one byte past the maximum, so area[n] is
    // always in range.
    size_t n = payload ? std::min(length, static_cast<size_t>(XIRR_AUTOMAP_AREA_MAX)) : 0;
    const void *nul = n ? memchr(payload, '\0', n) : nullptr;
    if (nul)
        n = static_cast<const char *>(nul) - payload;
    if (n)
        memcpy(area, payload, n);
    area[n] = '\0';
}

void xirr_automap_draw_title(xirr_bitmap &b, const xirr_automap_title &title, int logged_in, xirr_rgb frame,
                             const xirr_glyph_set *font)
{
    const int W = b.GetWidth(), H = b.GetHeight();
    b.DrawFilledRectangle(1, 1, W - 2, XIRR_AUTOMAP_TITLE_HEIGHT - 2, {0, 0, 0});
    if (font) {
        int tw = 0, th = 0;
        font->text_extent("Combat!", &tw, &th);
        // The extent of "Combat!" places every text, so the baseline stays put and "  Map  " is
        // centred the same way; 20 is the height of the black fill, rows 1..20.
        const int y = (20 - th) / 2 + 1;
        const int centred = std::max(5, W / 2 - tw / 2);
        if (!logged_in)
            b.DrawTextTransparent(*font, "  Map  ", centred, y, {255, 255, 255});
        else if (title.combat)
            b.DrawTextTransparent(*font, "Combat!", centred, y, {255, 128, 128});
        else
            b.DrawTextTransparent(*font, title.area, 4, y, {255, 255, 255});
    }
    const int line = XIRR_AUTOMAP_TITLE_HEIGHT - 1;
    b.DrawLine(0, 0, W - 1, 0, frame);
    b.DrawLine(0, H - 1, W - 1, H - 1, frame);
    b.DrawLine(0, 0, 0, H - 1, frame);
    b.DrawLine(W - 1, 0, W - 1, H - 1, frame);
    b.DrawLine(0, line, W - 1, line, frame);
    const xirr_rgb black = {0, 0, 0};
    b.SetPixel(0, 0, black);
    b.SetPixel(W - 1, 0, black);
    b.SetPixel(0, H - 1, black);
    b.SetPixel(W - 1, H - 1, black);
}
