/*
 * Counts how many bytes at the start of a text lie in a byte class. Blocks of 16 bytes are tested
 * together with SSE2 when it is available, and the remaining bytes one at a time. The two entry
 * points differ only in the class's lowest byte and in whether TAB counts.
 */
#include "display/text_spans.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// The class: lowest..0x7E, and TAB when with_tab.
template <unsigned char lowest, bool with_tab>
bool in_class(unsigned char c)
{
    return (c >= lowest && c <= 0x7e) || (with_tab && c == '\t');
}

template <unsigned char lowest, bool with_tab>
size_t span(const char *text, size_t length)
{
    size_t at = 0;
#ifdef __SSE2__
    // A signed comparison with lowest also catches 0x80..0xFF, which are
    // negative as signed bytes.
    const __m128i low = _mm_set1_epi8(static_cast<char>(lowest));
    const __m128i del = _mm_set1_epi8(0x7f);
    const __m128i tab = _mm_set1_epi8('\t');
    // Written as length - at rather than at + 16 <= length, so the test cannot overflow; at never
    // passes length.
    for (; length - at >= 16; at += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at));
        __m128i outside = _mm_or_si128(_mm_cmplt_epi8(bytes, low), _mm_cmpeq_epi8(bytes, del));
        if (with_tab)
            outside = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, tab), outside);
        // The mask has one bit per lane, with bit 0 for the first byte, so the count of trailing
        // zeros is the first outside byte's offset.
        if (const int mask = _mm_movemask_epi8(outside))
            return at + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    // Finishes the last 0..15 bytes, or the whole text without SSE2.
    while (at < length && in_class<lowest, with_tab>(static_cast<unsigned char>(text[at])))
        at++;
    return at;
}

}  // namespace

size_t xirr_printable_span(const char *text, size_t length)
{
    return span<0x20, false>(text, length);
}

size_t xirr_kept_text_span(const char *text, size_t length)
{
    // Bytes 0x1C..0x7E and TAB.
    return span<0x1c, true>(text, length);
}
