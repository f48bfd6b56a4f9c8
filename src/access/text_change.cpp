/*
 * Finds the changed span between two UTF-8 texts from their longest common start and end. Both
 * ends are moved to character boundaries, and the byte offsets are then turned into character
 * counts.
 */
#include "access/text_change.h"

#include <algorithm>

namespace {

bool continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

long xirr_utf8_length(const std::string &text, size_t bytes)
{
    const size_t end = std::min(bytes, text.size());
    long count = 0;
    for (size_t i = 0; i < end; i++)
        count += !continuation(text[i]);
    return count;
}

xirr_text_change xirr_diff_text(const std::string &before, const std::string &after)
{
    size_t start = 0;
    const size_t shorter = std::min(before.size(), after.size());
    while (start < shorter && before[start] == after[start])
        start++;
    // A common start that ends inside a character is backed up: "aé" to "aè" (C3 A9 to C3 A8)
    // shares two bytes, and start goes back to 1.
    while (start > 0 && start < shorter && continuation(before[start]))   // whole characters only
        start--;
    size_t tail = 0;
    // The end is limited to what the start left, so the two never overlap: "aa" to "aaa" gives
    // start 2 and tail 0, that is, insert "a" at 2.
    while (tail < shorter - start && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        tail++;
    // The common end must begin on a lead byte of after.
    while (tail > 0 && continuation(after[after.size() - tail]))
        tail--;
    xirr_text_change change;
    change.position = xirr_utf8_length(before, start);
    change.removed = xirr_utf8_length(before.substr(start, before.size() - start - tail));
    change.inserted = after.substr(start, after.size() - start - tail);
    return change;
}
