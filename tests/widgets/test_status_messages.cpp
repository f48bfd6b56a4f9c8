/*
 * Tests the status message helpers as plain functions, with no windows. The sky parser reads three
 * flag characters, a terrain number, a minute and the rest of the line as time text. On a bad
 * field it returns 0, leaves the state unchanged and logs the field's name. The other tests cover
 * the sky tooltip, icon switches read one character each, and a ping average over the last four
 * samples.
 */
#include "widgets/status_messages.h"

#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

// A table row for the sky parser: ok is the expected return, and expected is only compared when ok
// is 1.
struct sky_case {
    const char *name;
    std::string payload;
    int ok;
    xirr_sky_state expected;
};

// Sets every field the parser writes, so a comparison covers the whole result.
xirr_sky_state sky(int outdoors, int visible, int overcast, int terrain, int minute, const char *text)
{
    xirr_sky_state s;
    s.outdoors = outdoors;
    s.sky_visible = visible;
    s.overcast = overcast;
    s.terrain = terrain;
    s.minute = minute;
    s.time_text = text;
    return s;
}

}  // namespace

// The flags are read left to right as outdoors, sky visible and overcast, and reading stops at the
// first character that is not a flag. Numbers take an optional sign, stop at the first non-digit
// and saturate at INT_MAX. The time text runs to a newline or to the end.
TEST(SkyState, PayloadsParseIntoFlagsTerrainMinuteAndTimeText)
{
    const sky_case cases[] = {
        {"outdoors and overcast, sky not visible", "101 3 720 12:00 pm", 1, sky(1, 0, 1, 3, 720, "12:00 pm")},
        {"reading the flags stops at a letter", "1x1 0 0 x", 1, sky(1, 0, 0, 0, 0, "x")},
        {"a short flag word", "11 2 5 1:00 am", 1, sky(1, 1, 0, 2, 5, "1:00 am")},
        {"flags past the third are not read", "1111 0 0", 1, sky(1, 1, 1, 0, 0, "")},
        {"no time text", "111 0 400", 1, sky(1, 1, 1, 0, 400, "")},
        {"the text ends at a newline", "011 1 60 1:00 am\nmore", 1, sky(0, 1, 1, 1, 60, "1:00 am")},
        {"tabs between the fields", "010\t-4\t+30\tnoon", 1, sky(0, 1, 0, -4, 30, "noon")},
        {"a negative minute is kept", "111 0 -100 night", 1, sky(1, 1, 1, 0, -100, "night")},
        {"a huge minute saturates", "111 0 99999999999999 x", 1, sky(1, 1, 1, 0, INT_MAX, "x")},
        {"digits then letters: the number counts", "111 7km 30 x", 1, sky(1, 1, 1, 7, 30, "x")},
        {"bad terrain", "111 x 30 noon", 0, {}},
        {"a sign without a digit", "111 - 30 noon", 0, {}},
        {"bad minute", "111 2 noon", 0, {}},
        {"no minute", "111 2", 0, {}},
        {"empty", "", 0, {}},
    };
    for (const sky_case &c : cases) {
        SCOPED_TRACE(c.name);
        // The state is filled with 99s and "before" first, so a failing case shows that the parser
        // wrote no field at all.
        xirr_sky_state state = sky(1, 1, 1, 99, 99, "before");
        EXPECT_EQ(xirr_parse_sky_state(c.payload.data(), c.payload.size(), &state), c.ok);
        const xirr_sky_state &want = c.ok ? c.expected : sky(1, 1, 1, 99, 99, "before");
        EXPECT_EQ(state.outdoors, want.outdoors);
        EXPECT_EQ(state.sky_visible, want.sky_visible);
        EXPECT_EQ(state.overcast, want.overcast);
        EXPECT_EQ(state.terrain, want.terrain);
        EXPECT_EQ(state.minute, want.minute);
        EXPECT_EQ(state.time_text, want.time_text);
    }
}

TEST(SkyState, BadFieldsAreLoggedByName)
{
    // Both calls fail, and each adds one line naming its bad field, in call order.
    captured_log log(2);
    xirr_sky_state state;
    const std::string terrain = "111 x 30", minute = "111 3 x";
    xirr_parse_sky_state(terrain.data(), terrain.size(), &state);
    xirr_parse_sky_state(minute.data(), minute.size(), &state);
    EXPECT_EQ(log.text(),
              "xirr_status_bar::update_sky_display() - bad value for terrain field.\n"
              "xirr_status_bar::update_sky_display() - bad value for current_minute.\n");
}

TEST(SkyState, TimeTextIsCutAtItsLimit)
{
    // 9000 characters of time text still parse, and exactly xirr_status_max_time_text of them are
    // kept.
    const std::string payload = "111 0 0 " + std::string(9000, 'a');
    xirr_sky_state state;
    ASSERT_EQ(xirr_parse_sky_state(payload.data(), payload.size(), &state), 1);
    EXPECT_EQ(state.time_text.size(), xirr_status_max_time_text);
}

// When the sky is not visible the other flags make no difference. Outdoors gives the short "The
// sky is ..." wording, and indoors gives "You can see ... from here".
TEST(SkyState, TooltipTellsWhatCanBeSeen)
{
    const struct {
        int visible, overcast, outdoors;
        const char *tip;
    } cases[] = {
        {0, 1, 1, "You can't see the sky from here."},
        {1, 0, 0, "You can see the clear sky from here."},
        {1, 0, 1, "The sky is clear."},
        {1, 1, 0, "You can see the overcast sky from here."},
        {1, 1, 1, "It is cloudy and overcast."},
    };
    for (const auto &c : cases)
        EXPECT_STREQ(xirr_sky_tooltip(sky(c.outdoors, c.visible, c.overcast, 0, 0, "")), c.tip);
}

// Character i sets icon i: '1' turns it on and anything else turns it off. A missing character
// also counts as off, which is why the empty payload clears all five. Characters past
// xirr_status_icon_count are not read.
TEST(Icons, EachCharacterSwitchesOneIcon)
{
    const struct {
        const char *payload;
        int on[xirr_status_icon_count];
    } cases[] = {
        {"01", {0, 1, 0, 0, 0}},
        {"", {0, 0, 0, 0, 0}},
        {"11111", {1, 1, 1, 1, 1}},
        {"1x1y1zzz1", {1, 0, 1, 0, 1}},
        {"0000011111", {0, 0, 0, 0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.payload);
        // Every icon starts on, so each expected 0 proves that the parse switched it off.
        int on[xirr_status_icon_count] = {1, 1, 1, 1, 1};
        xirr_parse_icons(c.payload, std::string(c.payload).size(), on);
        for (int i = 0; i < xirr_status_icon_count; ++i)
            EXPECT_EQ(on[i], c.on[i]) << "icon " << i;
    }
}

TEST(PingAverage, MeanOfTheLastFourSamples)
{
    xirr_ping_average ping;
    EXPECT_EQ(ping.count(), 0);
    ping.add(100);
    EXPECT_EQ(ping.average(), 100);
    ping.add(51);
    // (100 + 51) / 2 = 75.5, which truncates to 75.
    EXPECT_EQ(ping.average(), 75);   // integer division
    ping.add(100);
    ping.add(100);
    ping.add(500);                   // replaces the first sample
    EXPECT_EQ(ping.count(), 4);
    // Only four samples are kept: the 100 added first is dropped, giving 751 / 4 = 187.
    EXPECT_EQ(ping.average(), (51 + 100 + 100 + 500) / 4);
    ping.add(INT_MAX);
    ping.add(INT_MAX);
    ping.add(INT_MAX);
    ping.add(INT_MAX);
    // Four INT_MAX values would overflow an int sum, so the mean coming back as INT_MAX shows a
    // wider sum.
    EXPECT_EQ(ping.average(), INT_MAX);   // summed in 64 bits
    ping.reset();
    EXPECT_EQ(ping.count(), 0);
}

TEST(PingAverage, FivePingsOfOneHundredAndOneOfFiveHundred)
{
    xirr_ping_average ping;
    for (int ms : {100, 100, 100, 100, 500})
        ping.add(ms);
    // Only the last four count: (100 + 100 + 100 + 500) / 4 = 200.
    EXPECT_EQ(ping.average(), 200);
}
