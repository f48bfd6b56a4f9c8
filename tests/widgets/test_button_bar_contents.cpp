/*
 * Tests for the rules of the button bar. They cover how a "b<n>" tag payload sets or clears a hint
 * button slot, where labels and commands are cut, how the shown buttons are spaced vertically,
 * what text a function-key tag yields, and which direction buttons an exit mask lights. Every slot
 * test builds a new xirr_hint_button_slots, so no state carries over from one row to the next.
 */
#include "widgets/button_bar_contents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// atoi reads the digits after the first character, so both "b3" and "b3t" give 3 and "b13" gives
// 13. The full name is passed as well, which lets apply_tag reject the 't' form.
int apply(xirr_hint_button_slots &slots, const char *name, const std::string &payload)
{
    int number = std::atoi(name + 1);
    return slots.apply_tag(number, name, payload.data(), payload.size());
}

}  // namespace

TEST(HintButtonSlots, PayloadsSetOrClearAButton)
{
    struct row {
        const char *name;
        std::string payload;
        int applied;
        const char *label;
        const char *command;
        int enabled;
    } rows[] = {
        {"b3", "Score\nscore", 1, "Score", "score", 1},
        {"b3", "Score\n", 1, "", "", 0},            // no command: cleared
        {"b3", "Score", 1, "", "", 0},              // no line break at all
        {"b3", "", 1, "", "", 0},
        {"b3", "\nlook", 1, "", "look", 1},         // an empty label still sends
        {"b3", "Two\nlines\nof command", 1, "Two", "lines\nof command", 1},
        {"b3t", "Score\nscore", 0, "", "", 0},      // the 't' form is ignored
        {"b13", "Score\nscore", 0, "", "", 0},      // bogus number, logged
        {"b0", "Score\nscore", 0, "", "", 0},
    };
    for (const row &r : rows) {
        xirr_hint_button_slots slots;
        EXPECT_EQ(apply(slots, r.name, r.payload), r.applied) << r.name << " " << r.payload;
        // A "b3" tag addresses index 2. Rows that apply nothing expect the slot to stay empty and
        // off.
        const xirr_hint_slot &s = slots.slot(2);
        EXPECT_EQ(s.label, r.label) << r.payload;
        EXPECT_EQ(s.command, r.command) << r.payload;
        EXPECT_EQ(s.enabled, r.enabled) << r.payload;
        // In every row the highlighted flag is expected to follow enabled.
        EXPECT_EQ(s.highlighted, r.enabled) << r.payload;
    }
}

TEST(HintButtonSlots, LongLabelsAndCommandsAreCut)
{
    xirr_hint_button_slots slots;
    // The sizes checked are the two maxima, so a 7000-character label and a 1000-character command
    // must both be cut.
    std::string payload = std::string(7000, 'L') + "\n" + std::string(1000, 'c');
    ASSERT_EQ(apply(slots, "b1", payload), 1);
    EXPECT_EQ(slots.slot(0).label.size(), XIRR_BUTTON_LABEL_MAX);
    EXPECT_EQ(slots.slot(0).command.size(), XIRR_BUTTON_COMMAND_MAX);
}

TEST(HintButtonSlots, ShownButtonsCloseUpWithOneGapPerHiddenRun)
{
    xirr_hint_button_slots slots;
    slots.show_disconnected();
    int y[XIRR_HINT_BUTTON_COUNT];
    // The layout starts at top 100 and puts the first shown button at 116, which is 16 below. The
    // arithmetic in the next checks reads as a 33-pixel button pitch plus one 16-pixel gap for
    // each run of hidden slots. A hidden slot gets -1.
    xirr_hint_bar_positions(slots, 100, y);
    EXPECT_EQ(slots.slot(0).label, "Connect");
    EXPECT_EQ(slots.slot(11).command, "quit");
    EXPECT_EQ(y[0], 116);
    EXPECT_EQ(y[11], 116 + 33 + 16) << "Quit comes one gap below Connect";
    for (int i = 1; i < 11; i++)
        EXPECT_EQ(y[i], -1);

    apply(slots, "b2", "Look\nlook");
    apply(slots, "b1", "");
    // With the top at 0, slot 1 is now the first shown button, at 16. Slot 11 is again one pitch
    // and one gap lower, because slots 2 to 10 form a single hidden run.
    xirr_hint_bar_positions(slots, 0, y);
    EXPECT_EQ(y[0], -1);
    EXPECT_EQ(y[1], 16);
    EXPECT_EQ(y[11], 16 + 33 + 16);

    // clear_all hides Quit too, so every position comes back as -1.
    slots.clear_all();
    xirr_hint_bar_positions(slots, 0, y);
    for (int v : y)
        EXPECT_EQ(v, -1);
}

TEST(FunctionKeyTags, FirstLineOfThePayloadForKeysOneToEight)
{
    struct row {
        int number;
        std::string payload;
        int applied;
        const char *text;
    } rows[] = {
        {2, "Look around", 1, "Look around"},
        {2, "\n\nCast\nsecond line", 1, "Cast"},
        {2, "", 1, ""},                     // clears the text
        {8, "Recall\r\n", 1, "Recall"},
        {9, "Nine", 0, ""},                 // 9 to 12: silently ignored
        {12, "Twelve", 0, ""},
        {13, "Thirteen", 0, ""},            // logged
        {0, "Zero", 0, ""},
        {-4, "Minus", 0, ""},
    };
    for (const row &r : rows) {
        // text starts empty, and rows that are not applied expect it to stay empty. So keys
        // outside 1 to 8 never write it.
        std::string text;
        EXPECT_EQ(xirr_fkey_text_from_tag(r.number, r.payload.data(), r.payload.size(), &text), r.applied)
            << r.number;
        EXPECT_EQ(text, r.text) << r.number;
    }
    std::string text;
    std::string longest(1000, 'x');
    xirr_fkey_text_from_tag(1, longest.data(), longest.size(), &text);
    // Function-key text is cut at the same limit as a button command.
    EXPECT_EQ(text.size(), XIRR_BUTTON_COMMAND_MAX);
}

TEST(DirectionButtons, ExitMaskHighlightsTheWaysOut)
{
    // The labels come out in table order rather than bit order, each one followed by a space.
    auto highlighted = [](int mask) {
        std::string labels;
        for (int i = 0; i < XIRR_DIRECTION_BUTTON_COUNT; i++)
            if (xirr_direction_highlighted(i, mask))
                labels += std::string(xirr_direction_table[i].label) + " ";
        return labels;
    };
    // "AQ": ('A' - 'A') << 5 | ('Q' - 'A') = 16, south.
    EXPECT_EQ(highlighted(16), "Out S ");
    // Out is highlighted even when the mask has no bits set.
    EXPECT_EQ(highlighted(0), "Out ");
    // 1023 sets the ten low bits, and together with Out all eleven labels light up.
    EXPECT_EQ(highlighted(1023), "Down Up NW N NE W Out E SW S SE ");
    EXPECT_EQ(highlighted(1 | 256), "Up N Out ");
}
