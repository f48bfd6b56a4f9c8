#include "gfx/xirr_bitmap_argb.h"

#include <cstddef>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "gfx/xirr_bitmap.h"

namespace {

// c * a / 255 rounded, as GDK premultiplies a pixbuf for cairo.
uint32_t premultiply(uint32_t c, uint32_t a)
{
    const uint32_t t = c * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

void convert_row(const uint8_t *from, uint32_t *to, int width)
{
    for (int x = 0; x < width; x++, from += 4) {
        const uint32_t a = from[3];
        to[x] = a == 255 ? 0xff000000u | from[0] << 16 | from[1] << 8 | from[2]
                         : a << 24 | premultiply(from[0], a) << 16 | premultiply(from[1], a) << 8 |
                               premultiply(from[2], a);
    }
}

// An opaque row needs no multiplying: on a little-endian machine its pixel
// words are red and blue away from their places, so it is converted by
// swapping those two bytes, four pixels at a time where there is SSE2.
// Returns false, with the row converted only in part, when a pixel is not
// opaque.
bool convert_opaque_row(const uint8_t *from, uint32_t *to, int width)
{
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    uint32_t alphas = 0xffffffffu;
    int x = 0;
#ifdef __SSE2__
    const __m128i alpha_green = _mm_set1_epi32(static_cast<int>(0xff00ff00u));
    const __m128i red_blue = _mm_set1_epi32(0x00ff00ff);
    __m128i vector_alphas = _mm_set1_epi32(-1);
    for (; x + 4 <= width; x += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + 4 * x));
        const __m128i ends = _mm_and_si128(pixels, red_blue);
        const __m128i words = _mm_or_si128(_mm_and_si128(pixels, alpha_green),
                                           _mm_or_si128(_mm_slli_epi32(ends, 16), _mm_srli_epi32(ends, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to + x), words);
        vector_alphas = _mm_and_si128(vector_alphas, pixels);
    }
    uint32_t lanes[4];
    _mm_storeu_si128(reinterpret_cast<__m128i *>(lanes), vector_alphas);
    alphas = lanes[0] & lanes[1] & lanes[2] & lanes[3];
#endif
    for (; x < width; x++) {
        uint32_t pixel;
        memcpy(&pixel, from + 4 * x, 4);
        to[x] = (pixel & 0xff00ff00u) | (pixel & 0xffu) << 16 | (pixel >> 16 & 0xffu);
        alphas &= pixel;
    }
    return alphas >> 24 == 0xff;
#else
    (void)from, (void)to, (void)width;
    return false;
#endif
}

}  // namespace

bool xirr_bitmap_to_argb32(const xirr_bitmap &source, uint8_t *target, int stride)
{
    const int w = source.GetWidth(), h = source.GetHeight();
    bool opaque = true;
    for (int y = 0; y < h; y++) {
        const uint8_t *from = source.GetRow(y);
        uint32_t *to = reinterpret_cast<uint32_t *>(target + static_cast<size_t>(y) * stride);
        if (!convert_opaque_row(from, to, w)) {
            convert_row(from, to, w);
            opaque = false;
        }
    }
    return opaque;
}
