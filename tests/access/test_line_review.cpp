// The review cursor over the scrollback, and the spoken gauges.
#include "access/line_review.h"
#include "access/spoken_status.h"
#include "widgets/gauge_values.h"
#include "widgets/status_bar_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Serves a fixed vector as the scrollback; at() throws on an index out of range, which fails the
// test.
struct lines_source final : xirr_line_source {
    std::vector<std::string> lines;
    int line_count() const override { return static_cast<int>(lines.size()); }
    std::string line(int index) const override { return lines.at(index); }
};

}  // namespace

TEST(LineReview, MovesOverTextLinesAndSaysWhereItStops)
{
    lines_source source;
    // Empty and space-only lines sit between the text lines, and the expected answers show them
    // passed over: 'second' follows 'first' directly.
    source.lines = {"first", "", "second", "   ", "third", ""};
    xirr_line_review review;
    using r = xirr_line_review;
    struct step {
        r::move move;
        const char *said;
    };
    // The steps run in order on one review, so each starts where the last stopped; moving past
    // either end stays on the last or first text line and prefixes "Bottom:" or "Top:".
    const step steps[] = {
        {r::next, "Bottom: third"},  {r::current, "third"},   {r::previous, "second"},
        {r::previous, "first"},      {r::previous, "Top: first"}, {r::next, "second"},
        {r::last, "third"},          {r::next, "Bottom: third"},  {r::previous, "second"},
    };
    for (const step &s : steps)
        EXPECT_EQ(review.read(source, s.move), s.said);

    source.lines = {"new"};   // cleared under the cursor: back after the last line
    EXPECT_EQ(review.read(source, r::previous), "new");
    source.lines.clear();
    // With no lines at all the current line reads "No text".
    EXPECT_EQ(review.read(source, r::current), "No text");
}

TEST(SpokenStatus, SaysTheGaugesTheServerSent)
{
    xirr_gauge_values values;
    xirr_status_bar_state status;
    EXPECT_EQ(xirr_spoken_status(values, status), "No status yet");
    // Six numbers: current and maximum health, then mana, then movement, in the order the expected
    // sentence gives them.
    const char hp[] = "45 100 20 30 80 80";
    values.hit_points(hp, sizeof hp - 1);
    EXPECT_EQ(xirr_spoken_status(values, status), "Health 45 of 100, mana 20 of 30, movement 80 of 80.");
    const char enemy[] = "30 a goblin";
    // The enemy's health comes first and is spoken as a percent, followed by the name.
    values.enemy_hp(enemy, sizeof enemy - 1, xirr_gauge_settings{1, 1, 1});
    const char xp[] = "125";
    // An experience value of 125 is spoken as 12.5 percent.
    values.experience(xp, sizeof xp - 1, xirr_gauge_settings{1, 1, 1});
    status.time_text = "7:12 am";
    status.ping.add(40);
    EXPECT_EQ(xirr_spoken_status(values, status),
              "Health 45 of 100, mana 20 of 30, movement 80 of 80. "
              "Fighting a goblin, 30 percent. Experience 12.5 percent. Time 7:12 am, ping 40 milliseconds.");
    status.time_text.clear();
    // Fresh gauge values and no time text leave only the ping in the sentence.
    EXPECT_EQ(xirr_spoken_status(xirr_gauge_values(), status), "Ping 40 milliseconds.");
}
