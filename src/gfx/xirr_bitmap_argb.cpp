#include "gfx/xirr_bitmap_argb.h"

#include <cstddef>

#include "gfx/xirr_bitmap.h"

namespace {

// c * a / 255 rounded, as GDK premultiplies a pixbuf for cairo.
uint32_t premultiply(uint32_t c, uint32_t a)
{
    const uint32_t t = c * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

}  // namespace

void xirr_bitmap_to_argb32(const xirr_bitmap &source, uint8_t *target, int stride)
{
    const int w = source.GetWidth(), h = source.GetHeight();
    for (int y = 0; y < h; y++) {
        const uint8_t *from = source.GetRow(y);
        uint32_t *to = reinterpret_cast<uint32_t *>(target + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; x++, from += 4) {
            const uint32_t a = from[3];
            to[x] = a == 255 ? 0xff000000u | from[0] << 16 | from[1] << 8 | from[2]
                             : a << 24 | premultiply(from[0], a) << 16 | premultiply(from[1], a) << 8 |
                                   premultiply(from[2], a);
        }
    }
}
