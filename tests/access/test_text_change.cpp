// Edits of the input line as accessibility events report them.
#include "access/text_change.h"

#include <gtest/gtest.h>

TEST(TextChange, FindsTheEditedRangeInCharacters)
{
    struct row {
        const char *before, *after;
        long position, removed;
        const char *inserted;
    };
    const row rows[] = {
        {"", "l", 0, 0, "l"},
        {"loo", "look", 3, 0, "k"},
        {"look", "lok", 2, 1, ""},                  // one of the repeated letters
        {"kill rat", "", 0, 8, ""},                 // submitted: the line emptied
        {"north", "south", 0, 3, "sou"},
        {"say hi", "say hello hi", 5, 0, "ello h"},   // any one edit that gives after
        {"caf\xc3\xa9", "caf\xc3\xa8", 3, 1, "\xc3\xa8"},   // same lead byte: whole characters
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9\xc3\xa9", 1, 1, ""},
        {"same", "same", 4, 0, ""},
    };
    for (const row &r : rows) {
        const xirr_text_change change = xirr_diff_text(r.before, r.after);
        EXPECT_EQ(change.position, r.position) << r.before << " -> " << r.after;
        EXPECT_EQ(change.removed, r.removed) << r.before << " -> " << r.after;
        EXPECT_EQ(change.inserted, r.inserted) << r.before << " -> " << r.after;
    }
}
