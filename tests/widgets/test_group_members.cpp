/*
 * Checks the group-status parser and the layout built on its result. Each payload line of six
 * integers and an optional name becomes one member, and parsing stops at the first malformed line.
 * The member list then feeds xirr_group_entries, xirr_group_needed_height and
 * xirr_group_member_at, which must agree on where each entry sits. All layout numbers below come
 * from xirr_group_heights_for(15).
 */
#include "widgets/group_members.h"

#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Passes the string's bytes and length, so payloads with a CR or with no trailing newline reach
// the parser exactly as written.
std::vector<xirr_group_member> parse(const std::string &payload)
{
    return xirr_parse_group(payload.data(), payload.size());
}

// Expected fields of one member, in payload order. As the cases show, marker is 0 for a plain
// name, 1 for a dot-wrapped name and 2 for a dash-wrapped one, and the wrapping is removed from
// the stored name.
struct member_row {
    int hp, max_hp, mana, max_mana, move, max_move, marker;
    std::string name;
};

}  // namespace

TEST(GroupPayload, LinesBecomeMembersUntilTheFirstBadLine)
{
    // Each case lists the whole expected member list. A bad line keeps only the members before it,
    // so the third case keeps one member and a first line with five numbers keeps none.
    const struct {
        const char *name;
        std::string payload;
        std::vector<member_row> members;
    } cases[] = {
        {"empty", "", {}},
        {"a follower then a member",
         "100 120 50 80 90 90 -Fido-\n200 200 0 0 150 150 Bob",
         {{100, 120, 50, 80, 90, 90, 2, "Fido"}, {200, 200, 0, 0, 150, 150, 0, "Bob"}}},
        {"a bad second line keeps the first",
         "1 2 3 4 5 6 Ann\n1 2 x 4 5 6 Bob\n1 2 3 4 5 6 Cy",
         {{1, 2, 3, 4, 5, 6, 0, "Ann"}}},
        {"a bad first line: no members", "1 2 3 4 5 Ann\n1 2 3 4 5 6 Bob", {}},
        {"dot marker, trailing dot dropped", "1 1 1 1 1 1 .Pip.", {{1, 1, 1, 1, 1, 1, 1, "Pip"}}},
        {"a marked name stops at CR and loses its mark there", "1 1 1 1 1 1 -Rex-\r\n2 2 2 2 2 2 Al\r",
         {{1, 1, 1, 1, 1, 1, 2, "Rex"}, {2, 2, 2, 2, 2, 2, 0, "Al\r"}}},
        {"a mark inside the name stays", "1 1 1 1 1 1 -Jean-Luc-x", {{1, 1, 1, 1, 1, 1, 2, "Jean-Luc-x"}}},
        {"no name field", "5 10 0 0 7 7", {{5, 10, 0, 0, 7, 7, 0, ""}}},
        {"negative and signed numbers", "-5 +10 0 0 7 7 Ghost", {{-5, 10, 0, 0, 7, 7, 0, "Ghost"}}},
        {"numbers do not run over a line's end", "1 2 3\n4 5 6 Bob", {}},
        {"an empty last line", "1 1 1 1 1 1 Al\n", {{1, 1, 1, 1, 1, 1, 0, "Al"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = parse(c.payload);
        // On a count mismatch this stops the whole test, so the loop below never indexes past
        // either vector.
        ASSERT_EQ(got.size(), c.members.size());
        for (size_t i = 0; i < got.size(); ++i) {
            const member_row &w = c.members[i];
            const xirr_group_member &m = got[i];
            EXPECT_EQ(m.hp, w.hp);
            EXPECT_EQ(m.max_hp, w.max_hp);
            EXPECT_EQ(m.mana, w.mana);
            EXPECT_EQ(m.max_mana, w.max_mana);
            EXPECT_EQ(m.move, w.move);
            EXPECT_EQ(m.max_move, w.max_move);
            EXPECT_EQ(m.marker, w.marker);
            EXPECT_EQ(m.name, w.name);
        }
    }
}

TEST(GroupPayload, BadFieldIsLoggedWithItsNumber)
{
    // Capture starts before parsing so the message about the second line is recorded. Offset 3 is
    // the index of the fourth field, the 'x', not its character position.
    captured_log log(2);
    parse("1 2 3 4 5 6 Ann\n1 2 3 x");
    EXPECT_EQ(log.text(), "xirr_group_display::parse_update_line() - bad value at offset 3.\n");
}

TEST(GroupPayload, LongNamesAreCutAndTooManyMembersDropped)
{
    // An 8000-character first name exceeds xirr_group_max_name, and the 1000 extra lines make 1001
    // members in all.
    std::string payload = "1 1 1 1 1 1 " + std::string(8000, 'n');
    for (int i = 0; i < 1000; ++i)
        payload += "\n1 1 1 1 1 1 m" + std::to_string(i);
    captured_log log(2);
    const auto members = parse(payload);
    ASSERT_EQ((int)members.size(), xirr_group_max_members);
    EXPECT_EQ(members[0].name.size(), xirr_group_max_name);
    // Member k (for k of 1 or more) is named m(k-1), so the last kept member, index max-1, is
    // m(max-2).
    EXPECT_EQ(members.back().name, "m" + std::to_string(xirr_group_max_members - 2));
    // The 1001 parsed lines less the 32 kept give the 969 in the message.
    EXPECT_NE(log.text().find("969 members past the first 32 not shown"), std::string::npos) << log.text();
}

TEST(GroupLayout, HeightsAndEntriesStackAsDrawn)
{
    const xirr_group_heights h = xirr_group_heights_for(15);
    EXPECT_EQ(h.full, 24);
    EXPECT_EQ(h.shorter, 13);

    // Even an empty list needs one pixel.
    EXPECT_EQ(xirr_group_needed_height({}, h), 1);
    const auto fido_bob = parse("100 120 50 80 90 90 -Fido-\n200 200 0 0 150 150 Bob");
    // A marked first member: 3 pixels of separator space, no line.
    auto e = xirr_group_entries(fido_bob, h);
    ASSERT_EQ(e.size(), 2u);
    // The first entry starts at row 1, and the 3 pixels of separator space push it to 4. A marked
    // entry takes the shorter height.
    EXPECT_EQ(e[0].y, 4);
    EXPECT_EQ(e[0].height, 13);
    EXPECT_EQ(e[0].separator_y, -1);
    // The next entry starts 13 + 1 pixels lower, and as a plain member it takes the full 24.
    EXPECT_EQ(e[1].y, 4 + 14);
    EXPECT_EQ(e[1].height, 24);
    // The second entry ends at 18 + 24 = 42, and the total of 46 leaves 4 pixels below it.
    EXPECT_EQ(xirr_group_needed_height(fido_bob, h), 24 + 13 + 2 + 1 + 6);

    // Behind a member: a line one pixel down, then 3 more; only the first
    // follower gets one.
    const auto three = parse("1 1 1 1 1 1 Al\n1 1 1 1 1 1 -Bran-\n1 1 1 1 1 1 -Tam-");
    e = xirr_group_entries(three, h);
    EXPECT_EQ(e[0].y, 1);
    // The 24-high plain entry at row 1 plus a 1-pixel gap reaches 26. The line is one row further,
    // at 27, and the follower starts 3 rows past that, at 30.
    EXPECT_EQ(e[1].separator_y, 1 + 25 + 1);
    EXPECT_EQ(e[1].y, 1 + 25 + 4);
    EXPECT_EQ(e[2].separator_y, -1);
    // A follower behind another follower gets no line and sits 14 rows lower, its 13-pixel height
    // plus one.
    EXPECT_EQ(e[2].y, e[1].y + 14);
    EXPECT_LE(e[2].y + e[2].height, xirr_group_needed_height(three, h));
}

TEST(GroupLayout, HitTestFindsTheEntryDrawnAtEveryRow)
{
    const xirr_group_heights h = xirr_group_heights_for(15);
    const auto three = parse("1 1 1 1 1 1 Al\n1 1 1 1 1 1 -Bran-\n1 1 1 1 1 1 -Tam-");
    const auto e = xirr_group_entries(three, h);
    // Every row of an entry's box finds that entry; the separator rows
    // between Al and Bran find none (the design subtracted 3 where the
    // drawing moves 4, so Bran's first row fell to Al).
    for (size_t i = 0; i < e.size(); ++i)
        for (int y = e[i].y; y < e[i].y + e[i].height; ++y)
            EXPECT_EQ(xirr_group_member_at(e, y), (int)i) << "row " << y;
    // Row 0 lies above the first entry, which starts at row 1. Row 28 lies just below the
    // separator line at 27, and row 58 lies one past the last entry's end at 57.
    EXPECT_EQ(xirr_group_member_at(e, 0), -1);
    EXPECT_EQ(xirr_group_member_at(e, e[1].separator_y + 1), -1);
    EXPECT_EQ(xirr_group_member_at(e, e[2].y + e[2].height + 1), -1);
    EXPECT_EQ(xirr_group_member_at({}, 5), -1);
}
