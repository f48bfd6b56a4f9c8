#include "foundation/byte_spans.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The scan: whole vectors while none of their bytes stops it (stops(vector)
// gives a byte mask); the rest of a text of at least one vector as the
// vector that ends it, minus the bytes already tested; a shorter text one
// byte at a time.
template <typename vector_stops, typename byte_stops>
size_t scan(const char *text, size_t length, [[maybe_unused]] vector_stops vector_stop, byte_stops byte_stop)
{
    size_t at = 0;
#ifdef __SSE2__
    if (length >= 16) {
        for (; length - at >= 16; at += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
            if (const int mask = _mm_movemask_epi8(vector_stop(bytes)))
                return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
        }
        if (at == length)
            return length;
        const size_t last = length - 16;
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + last));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(vector_stop(bytes))) & (~0u << (at - last));
        return mask ? last + static_cast<size_t>(__builtin_ctz(mask)) : length;
    }
#endif
    while (at < length && !byte_stop(static_cast<unsigned char>(text[at])))
        at++;
    return at;
}

#ifdef __SSE2__
__m128i splat(unsigned char c)
{
    return _mm_set1_epi8(static_cast<char>(c));
}
#endif

}  // namespace

size_t xirr_span_printable(const char *text, size_t length)
{
#ifdef __SSE2__
    // As signed bytes, the high half is negative: below the space like the
    // control characters; DEL is the one byte above the range.
    const __m128i space = splat(0x20), del = splat(0x7f);
    auto vector_stop = [&](__m128i bytes) {
        return _mm_or_si128(_mm_cmplt_epi8(bytes, space), _mm_cmpeq_epi8(bytes, del));
    };
#else
    auto vector_stop = nullptr;
#endif
    return scan(text, length, vector_stop, [](unsigned char c) { return !xirr_is_printable(c); });
}

size_t xirr_span_before_any(const char *text, size_t length, unsigned char a, unsigned char b, unsigned char c)
{
#ifdef __SSE2__
    const __m128i va = splat(a), vb = splat(b), vc = splat(c);
    auto vector_stop = [&](__m128i bytes) {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, va), _mm_cmpeq_epi8(bytes, vb)),
                            _mm_cmpeq_epi8(bytes, vc));
    };
#else
    auto vector_stop = nullptr;
#endif
    return scan(text, length, vector_stop, [&](unsigned char byte) { return byte == a || byte == b || byte == c; });
}
