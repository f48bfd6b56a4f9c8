// The "map" payload decoder: good maps round-trip through it, and each kind
// of malformed section is reported and left empty without a read past the
// payload.
#include "automap/automap_decoder.h"

#include "automap_payload.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

xirr_automap_grid random_grid(unsigned seed)
{
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> value(0, 63);
    xirr_automap_grid g;
    g.clear();
    for (int y = 0; y < XIRR_AUTOMAP_CELLS; ++y)
        for (int x = 0; x < XIRR_AUTOMAP_CELLS; ++x) {
            xirr_automap_cell &c = g.at(x, y);
            if (x % 2 && y % 2) {
                c.terrain = value(rng);
                c.flags = value(rng);
                c.key = value(rng);
                c.extra = value(rng);
            } else if (x % 2 == 0 && y % 2 == 0) {
                c.link = value(rng) | value(rng) << 16;
            } else {
                c.link = value(rng);
            }
        }
    return g;
}

xirr_automap_decoded decode(const std::string &payload, xirr_automap_grid *g)
{
    return xirr_automap_decode(payload.data(), payload.size(), g);
}

// Line index in the payload's lines (after the letter) where each section starts.
constexpr int section_1 = 0, section_2 = 12, section_2a = 23, section_3 = 47;

// The payload with line number `line` (0 = the first of section 1) replaced.
std::string with_line(const std::string &payload, int line, const std::string &text)
{
    size_t start = 1;
    for (int i = 0; i < line; ++i)
        start = payload.find('\n', start) + 1;
    const size_t end = payload.find('\n', start);
    return payload.substr(0, start) + text + payload.substr(end);
}

TEST(AutomapDecoder, GoodMapsRoundTrip)
{
    for (unsigned seed = 1; seed <= 20; ++seed) {
        const xirr_automap_grid want = random_grid(seed);
        xirr_automap_grid got;
        const xirr_automap_decoded d = decode(automap_payload('C', want, 2), &got);
        EXPECT_TRUE(same_grid(want, got)) << "seed " << seed;
        EXPECT_EQ(d.letter, 'C');
        EXPECT_EQ(d.transition_mode, 2);
        EXPECT_EQ(d.faults, 0);
    }
}

TEST(AutomapDecoder, ShortPayloads)
{
    const std::string full = automap_payload('B', automap_village(), 1);
    struct {
        const char *what;
        std::string payload;
        int letter, faults, transition;
    } cases[] = {
        {"empty", "", 0, 0, 0},
        {"only the letter", "D", 'D', 0, 0},
        {"letter and line ends only", "D\n\n\n", 'D', 1, 0},
        {"without the transition", full.substr(0, full.size() - 1), 'B', 0, 0},
        {"last line without its end", full.substr(0, full.size() - 2), 'B', 0, 0},
        {"ends inside section 2a", full.substr(0, full.find('\n', 0) + 300), 'B', 1, 0},
        {"NUL ends the text", std::string("B@@@\0@@@", 8), 'B', 1, 0},
    };
    for (const auto &c : cases) {
        xirr_automap_grid g = random_grid(7);
        const xirr_automap_decoded d = decode(c.payload, &g);
        EXPECT_EQ(d.letter, c.letter) << c.what;
        EXPECT_EQ(d.faults, c.faults) << c.what;
        EXPECT_EQ(d.transition_mode, c.transition) << c.what;
    }
    // Only the letter: an empty grid, whatever it held before.
    xirr_automap_grid g = random_grid(3), empty;
    empty.clear();
    decode("A", &g);
    EXPECT_TRUE(same_grid(g, empty));
}

TEST(AutomapDecoder, AnEarlyEndKeepsWhatCameBeforeIt)
{
    const xirr_automap_grid village = automap_village();
    const std::string full = automap_payload('@', village);
    // Up to the end of section 2: the boundaries are there, no room is.
    std::string cut = full;
    size_t at = 1;
    for (int i = 0; i < section_2a; ++i)
        at = full.find('\n', at) + 1;
    cut.resize(at);
    xirr_automap_grid g;
    EXPECT_EQ(decode(cut, &g).faults, 1);
    EXPECT_EQ(g.at(12, 11).link, XIRR_LINK_GREEN_DOOR);
    EXPECT_EQ(g.at(11, 10).link, XIRR_LINK_WALL);
    EXPECT_EQ(g.at(11, 11).key, 0);
}

TEST(AutomapDecoder, MalformedLinesAreReportedAndCut)
{
    const xirr_automap_grid village = automap_village();
    const std::string full = automap_payload('@', village);
    xirr_automap_grid g;

    // A section 1 line of 12 characters: eleven stored, the rest of the
    // line skipped, the next line read as usual.
    std::string line(12, 'A');
    EXPECT_EQ(decode(with_line(full, section_1 + 3, line), &g).faults, 1);
    for (int m = 0; m < 11; ++m)
        EXPECT_EQ(g.at(2 * m + 1, 6).link, 1);
    EXPECT_TRUE(g.at(11, 11) == village.at(11, 11));

    // A section 2 line far too long.
    EXPECT_EQ(decode(with_line(full, section_2 + 5, std::string(500, 'D')), &g).faults, 1);
    EXPECT_EQ(g.at(12, 11).link, 4);
    EXPECT_TRUE(g.at(11, 11) == village.at(11, 11));

    // An empty line between two lines does not count as a line.
    std::string doubled = full;
    doubled.insert(full.find('\n', 1), "\n\n");
    EXPECT_EQ(decode(doubled, &g).faults, 0);
    EXPECT_TRUE(same_grid(g, village));
}

TEST(AutomapDecoder, RoomGroupsEndAtTheLineEnd)
{
    const std::string full = automap_payload('@', automap_village());
    xirr_automap_grid g;
    // Room line 5 cut inside its 6th group (the player's room): two of its
    // four values remain, the others and the rooms after it are 0.
    size_t start = 1;
    for (int i = 0; i < section_3 + 5; ++i)
        start = full.find('\n', start) + 1;
    const std::string room_line = full.substr(start, 44);
    EXPECT_EQ(decode(with_line(full, section_3 + 5, room_line.substr(0, 22)), &g).faults, 1);
    EXPECT_EQ(g.at(11, 11).terrain, 4);
    EXPECT_EQ(g.at(11, 11).flags, XIRR_ROOM_STAR | XIRR_ROOM_ROAD);
    EXPECT_EQ(g.at(11, 11).key, 0);
    EXPECT_EQ(g.at(13, 11).key, 0);
    EXPECT_EQ(g.at(11, 13).terrain, 0);
    EXPECT_EQ(g.at(13, 13).key, 6);   // the next line is whole again

    // The same cut on the last room line, at the very end of the payload.
    const std::string tail = full.substr(0, full.size() - 2 - 44) + "AAA";
    EXPECT_EQ(decode(tail, &g).faults, 1);
    EXPECT_EQ(g.at(1, 21).key, 1);
    EXPECT_EQ(g.at(1, 21).extra, 0);

    // 45 characters: one too many.
    EXPECT_EQ(decode(with_line(full, section_3, std::string(45, 'A')), &g).faults, 1);
    EXPECT_EQ(g.at(21, 1).extra, 1);
}

TEST(AutomapDecoder, CodesAreSignedCharacters)
{
    xirr_automap_grid g;
    std::string payload = "@";
    payload += static_cast<char>(0xC0);   // -64 as a signed char: link -128
    payload += static_cast<char>(0x7F);   // 127: link 63
    decode(payload, &g);
    EXPECT_EQ(g.at(1, 0).link, -128);
    EXPECT_EQ(g.at(3, 0).link, 63);
    // Diagonals keep six bits of the code.
    std::string corners = automap_payload('@', automap_village());
    corners = with_line(corners, section_2a, std::string(1, static_cast<char>(0xFF)));
    decode(corners, &g);
    EXPECT_EQ(g.falling(0, 0), 63);
}

}  // namespace
