// The automap model: the slide a map starts, the maps that wait meanwhile
// (bounded), the bump of a failed move, transitions, and the cell sizes.
#include "automap/automap_model.h"

#include "automap_payload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::string village_map(char letter, int transition = 0)
{
    return automap_payload(letter, automap_village(), transition);
}

// A map whose player's room has this key, to tell maps apart.
std::string keyed_map(char letter, int key)
{
    xirr_automap_grid g = automap_village();
    // The key is the only difference from the plain village, so centre_key tells one map from
    // another.
    g.at(XIRR_AUTOMAP_CENTRE, XIRR_AUTOMAP_CENTRE).key = key;
    return automap_payload(letter, g);
}

int centre_key(const xirr_automap_model &m)
{
    // Reads the decoded grid, so a map still waiting in the queue does not show here until a step
    // decodes it.
    return m.grid().at(XIRR_AUTOMAP_CENTRE, XIRR_AUTOMAP_CENTRE).key;
}

// Steps until the model rests (at most 1000 ticks); returns the ticks.
int run(xirr_automap_model &m, int random4 = 0)
{
    // The 1000-tick cap stops a model that never comes to rest from hanging the test; the returned
    // count shows whether the cap was hit.
    int ticks = 0;
    while (m.animating() && ticks < 1000) {
        m.step(random4);
        ++ticks;
    }
    return ticks;
}

TEST(AutomapModel, EachLetterStartsASlideOneRoomBack)
{
    struct {
        char letter;
        int x, y;
    } cases[] = {
        {'A', 0, 22}, {'B', -22, 0}, {'C', 0, -22}, {'D', 22, 0},
        {'E', -22, 22}, {'F', -22, -22}, {'G', 22, -22}, {'H', 22, 22},
        {'@', 0, 0}, {'Z', 0, 0},
    };
    // Offsets are 2P = 22 pixels at the default pitch of 11, one room's distance. '@' and an
    // unknown letter such as 'Z' start at rest, so only a non-zero offset animates.
    for (const auto &c : cases) {
        xirr_automap_model m;
        const std::string map = village_map(c.letter);
        const xirr_automap_effect e = m.receive_map(map.data(), map.size());
        EXPECT_TRUE(e.picture && e.view) << c.letter;
        EXPECT_EQ(m.scroll_x(), c.x) << c.letter;
        EXPECT_EQ(m.scroll_y(), c.y) << c.letter;
        EXPECT_EQ(m.animating(), c.x || c.y) << c.letter;
    }
}

TEST(AutomapModel, TheSlideEndsAtRestAfterTheStatedTicks)
{
    // At P = 11 the speed is (11 + r) / 4: 2 for r = 0, 3 for r = 1..3, so
    // 22 pixels take 11 ticks at the slowest and 8 at the fastest.
    for (int r = 0; r < 4; ++r) {
        xirr_automap_model m;
        const std::string map = village_map('D');
        m.receive_map(map.data(), map.size());
        int previous = m.scroll_x();
        for (int tick = 0; m.animating(); ++tick) {
            ASSERT_LT(tick, 20);
            const xirr_automap_effect e = m.step(r);
            EXPECT_TRUE(e.view);
            // A tick never moves past zero. With r = 0, steps of 2 take 22 to 0 in 11 ticks. With
            // r = 1, steps of 3 go 22, 19, …, 4, 1, and a last step of 1 reaches 0: eight ticks.
            EXPECT_EQ(previous - m.scroll_x(), std::min(previous, r ? 3 : 2));
            previous = m.scroll_x();
        }
        // last_animation_ticks reports the length of the slide that just ended.
        EXPECT_EQ(m.last_animation_ticks(), r ? 8 : 11);
        EXPECT_EQ(m.scroll_x(), 0);
        EXPECT_EQ(m.scroll_y(), 0);
        // At rest a new map is decoded at once again (the slide did not freeze).
        const std::string next = keyed_map('@', 9);
        m.receive_map(next.data(), next.size());
        EXPECT_EQ(centre_key(m), 9);
    }
}

TEST(AutomapModel, MapsArrivingDuringASlideWaitTheirTurn)
{
    xirr_automap_model m;
    const std::string first = keyed_map('B', 1), second = keyed_map('B', 2);
    m.receive_map(first.data(), first.size());
    // A map that arrives mid-slide is only queued. The effect asks for no redraw, and the grid
    // keeps the first map.
    const xirr_automap_effect queued = m.receive_map(second.data(), second.size());
    EXPECT_FALSE(queued.picture || queued.view);
    EXPECT_EQ(m.queued(), 1);
    EXPECT_EQ(centre_key(m), 1);
    // The second is decoded when the first has slid into place, and slides too.
    while (centre_key(m) == 1 && m.animating())
        m.step(0);
    EXPECT_EQ(centre_key(m), 2);
    EXPECT_EQ(m.scroll_x(), -22);
    run(m);
    EXPECT_EQ(m.queued(), 0);
    EXPECT_FALSE(m.animating());
    // Once the queue has drained, the speed boost is back to 0.
    EXPECT_EQ(m.speed_boost(), 0);
}

TEST(AutomapModel, TheQueueIsBoundedAndKeepsTheNewest)
{
    xirr_automap_model m;
    for (int key = 1; key <= 40; ++key) {
        const std::string map = keyed_map('A', key);
        m.receive_map(map.data(), map.size());
        // The bound holds at every arrival, not just after the last one.
        EXPECT_LE(m.queued(), XIRR_AUTOMAP_QUEUE_MAX);
    }
    EXPECT_EQ(m.queued(), XIRR_AUTOMAP_QUEUE_MAX);
    // While maps wait the speed grows, so the backlog drains faster.
    int most_boost = 0, ticks = 0;
    while (m.animating() && ticks < 1000) {
        m.step(0);
        most_boost = std::max(most_boost, m.speed_boost());
        ++ticks;
    }
    EXPECT_GT(most_boost, 1);
    // Key 40 is the last map sent, so the maps kept were the newest, not the oldest.
    EXPECT_EQ(centre_key(m), 40);
    EXPECT_EQ(m.queued(), 0);
}

TEST(AutomapModel, AnOverlongWaitingMapIsCut)
{
    xirr_automap_model m;
    const std::string first = village_map('B');
    m.receive_map(first.data(), first.size());
    std::string big = keyed_map('@', 5);
    // The added line ends push the real content beyond the length kept for a waiting map, so the
    // decoded player's room has key 0, not 5.
    big.insert(1, 10000, '\n');   // line ends only: the cut leaves no room
    m.receive_map(big.data(), big.size());
    run(m);
    EXPECT_EQ(centre_key(m), 0);
}

TEST(AutomapModel, WalkfailNudgesAStillViewAndBumps)
{
    struct {
        const char *payload;
        int x, y;
    } moves[] = {
        {"0", 0, -7}, {"1", 7, 0}, {"2", 0, 7}, {"3", -7, 0},
        {"4", 7, -7}, {"5", 7, 7}, {"6", -7, 7}, {" 7 ", -7, -7},
    };
    // Digits 0 to 3 are north, east, south and west, and 4 to 7 are the diagonals NE, SE, SW and
    // NW. Each nudges the view 7 pixels, and spaces around the digit are accepted.
    for (const auto &c : moves) {
        xirr_automap_model m;
        const xirr_automap_effect e = m.walkfail(c.payload, strlen(c.payload));
        EXPECT_TRUE(e.bump && e.view) << c.payload;
        EXPECT_EQ(m.scroll_x(), c.x) << c.payload;
        EXPECT_EQ(m.scroll_y(), c.y) << c.payload;
        run(m);
        EXPECT_EQ(m.scroll_x() | m.scroll_y(), 0) << c.payload;
    }
    // Refused: out of range, signed, trailing text, empty, two digits or two numbers. Nothing
    // moves or is drawn.
    for (const char *bad : {"8", "-1", "x", "1x", "", "11", "1 2"}) {
        xirr_automap_model m;
        const xirr_automap_effect e = m.walkfail(bad, strlen(bad));
        EXPECT_FALSE(e.bump || e.view || m.animating()) << bad;
    }
    // Not while the map slides.
    xirr_automap_model m;
    const std::string map = village_map('A');
    m.receive_map(map.data(), map.size());
    // 'A' slides only on y, so an unchanged scroll_x shows the refused nudge left no trace.
    EXPECT_FALSE(m.walkfail("1", 1).bump);
    EXPECT_EQ(m.scroll_x(), 0);
}

TEST(AutomapModel, TransitionsCountToTheirEnd)
{
    struct {
        int mode, first, ticks;
    } cases[] = {{1, 1, 9}, {2, 9, 9}, {3, 0, 0}};
    // Modes 1 and 2 start their counters at 1 and 9 and both run nine ticks. Mode 3 starts
    // nothing.
    for (const auto &c : cases) {
        xirr_automap_model m;
        const std::string map = village_map('@', c.mode);
        m.receive_map(map.data(), map.size());
        EXPECT_EQ(m.transition_counter(), c.first) << c.mode;
        EXPECT_EQ(run(m), c.ticks) << c.mode;
        EXPECT_EQ(m.transition_counter(), 0);
    }
}

TEST(AutomapModel, ClearLeavesAnEmptyMapAtRest)
{
    xirr_automap_model m;
    for (char letter : {'A', 'B', 'C'}) {
        const std::string map = village_map(letter, 2);
        m.receive_map(map.data(), map.size());
    }
    // Clearing drops the three queued maps and the mode-2 transition, along with the slide.
    const xirr_automap_effect e = m.clear();
    EXPECT_TRUE(e.picture);
    EXPECT_EQ(m.queued(), 0);
    EXPECT_FALSE(m.animating());
    EXPECT_EQ(m.scroll_x() | m.scroll_y() | m.transition_counter(), 0);
    EXPECT_EQ(centre_key(m), 0);
}

TEST(AutomapModel, CellSizesAreOddAndBounded)
{
    struct {
        int asked, taken;
    } cases[] = {{-3, 5}, {1, 5}, {4, 5}, {5, 5}, {6, 7}, {11, 11}, {15, 15}, {17, 17},
                 {50, 51}, {51, 51}, {400, 51}};
    // Pitches are clamped to 5..51, and an even one rounds up to the next odd: 6 becomes 7, 50
    // becomes 51.
    for (const auto &c : cases)
        EXPECT_EQ(xirr_automap_valid_pitch(c.asked), c.taken) << c.asked;
    xirr_automap_model m;
    m.set_pitch(8);
    EXPECT_EQ(m.pitch(), 9);
    EXPECT_EQ(xirr_automap_view_side(11), 201);
    const std::string map = village_map('D');
    m.receive_map(map.data(), map.size());
    // With pitch 9, a 'D' map starts two pitches back: 2 × 9 = 18.
    EXPECT_EQ(m.scroll_x(), 18);
}

TEST(AutomapModel, ExitsKeepTenBits)
{
    xirr_automap_model m;
    // Only the low ten bits survive: 0xFFFF & 0x3FF = 0x3FF.
    m.set_exits(0xFFFF);
    EXPECT_EQ(m.exit_mask(), 0x3FF);
}

}  // namespace
