/*
 * Tests for parsing gauge payloads into stored values and the effect each message has: whether to
 * redraw, whether to keep, show or hide the strip, and whether to lower the enemy bar flag. A
 * fresh xirr_gauge_values starts with hp, mana and move at -1 of 1, enemy "(no enemy)" at -1, and
 * experience slots at 0, and reset() returns to that state. Redraw comes only when stored values
 * change and the affected display is enabled.
 */
#include "widgets/gauge_values.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using effect = xirr_gauge_effect;

// This copies three switches into xirr_gauge_settings: the health bars, the experience display and
// the enemy bar.
xirr_gauge_settings settings(int hp, int exp, int enemy)
{
    xirr_gauge_settings s;
    s.hpbar_enable = hp;
    s.exp_display = exp;
    s.enemy_hpbar_enable = enemy;
    return s;
}

std::vector<int> player(const xirr_gauge_values &v)
{
    return {v.hp, v.max_hp, v.mana, v.max_mana, v.move, v.max_move};
}

}  // namespace

TEST(GaugeValues, FieldValueTakesTheLeadingNumberSaturated)
{
    struct row {
        const char *text;
        int value;
    } rows[] = {
        {"42", 42},         {"-7", -7},          {"+5", 5},
        {"12abc", 12},      {"abc", 0},          {"", 0},
        {"-", 0},           {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},                 {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},       {"-99999999999999999999", INT_MIN},
    };
    for (const row &r : rows)
        EXPECT_EQ(xirr_gauge_field_value(r.text, std::string(r.text).size()), r.value) << r.text;
}

TEST(GaugeValues, HitPointsPayloads)
{
    struct row {
        const char *payload;
        std::vector<int> stored;
        int redraw;
    } rows[] = {
        {"10 20 30 40 50 60", {10, 20, 30, 40, 50, 60}, 1},
        {"10\t20\n30  40 50 60", {10, 20, 30, 40, 50, 60}, 1},
        // Short: the fields given are stored, nothing is redrawn.
        {"10 20 30", {10, 20, 30, 1, -1, 1}, 0},
        // Empty: one empty field, hp 0.
        {"", {0, 1, -1, 1, -1, 1}, 0},
        // Extra fields are ignored.
        {"1 2 3 4 5 6 7 8", {1, 2, 3, 4, 5, 6}, 1},
        {"-5 -1 0 0 3 9", {-5, -1, 0, 0, 3, 9}, 1},
        {"99999999999999999999 1 1 1 1 1", {INT_MAX, 1, 1, 1, 1, 1}, 1},
        {"x y z 1 2 3", {0, 0, 0, 1, 2, 3}, 1},
        // The same as the initial values: no change, no redraw.
        {"-1 1 -1 1 -1 1", {-1, 1, -1, 1, -1, 1}, 0},
    };
    for (const row &r : rows) {
        xirr_gauge_values v;
        const std::string payload = r.payload;
        const effect e = v.hit_points(payload.data(), payload.size());
        EXPECT_EQ(player(v), r.stored) << r.payload;
        EXPECT_EQ(e.redraw, r.redraw) << r.payload;
        // Hit-point messages never change the strip's visibility.
        EXPECT_EQ(e.visible, effect::keep) << r.payload;
    }
}

TEST(GaugeValues, UnchangedHitPointsCauseNoRedraw)
{
    xirr_gauge_values v;
    const std::string payload = "50 100 20 40 80 80";
    EXPECT_EQ(v.hit_points(payload.data(), payload.size()).redraw, 1);
    // The second identical message leaves every field unchanged, so it asks for no redraw.
    // Changing hp by one is enough to redraw again.
    EXPECT_EQ(v.hit_points(payload.data(), payload.size()).redraw, 0);
    const std::string other = "49 100 20 40 80 80";
    EXPECT_EQ(v.hit_points(other.data(), other.size()).redraw, 1);
}

TEST(GaugeValues, EnemyHitPointsPayloads)
{
    const std::string long_name(7000, 'g');
    struct row {
        std::string payload;
        xirr_gauge_settings s;
        int percent;
        std::string name;
        int redraw;
        effect::visibility visible;
    } rows[] = {
        {"55 a goblin", settings(1, 0, 1), 55, "a goblin", 1, effect::show},
        {"55 a  goblin ", settings(0, 0, 1), 55, "a  goblin ", 1, effect::show},
        {"55 goblin", settings(0, 0, 0), 55, "goblin", 1, effect::hide},
        {"55 goblin", settings(0, 1, 0), 55, "goblin", 1, effect::show},
        // Percent only: stored, nothing else happens.
        {"55", settings(1, 1, 1), 55, "(no enemy)", 0, effect::keep},
        {"55 ", settings(1, 1, 1), 55, "(no enemy)", 0, effect::keep},
        {"-20 rat", settings(1, 1, 1), -20, "rat", 1, effect::show},
        {"99999999999 rat", settings(1, 1, 1), INT_MAX, "rat", 1, effect::show},
        {"50 " + long_name, settings(0, 0, 1), 50, long_name.substr(0, xirr_gauge_max_name), 1,
         effect::show},
        // Empty: no enemy; redrawn when the enemy bar is on.
        {"", settings(0, 0, 1), -1, "(no enemy)", 1, effect::keep},
        {"  ", settings(1, 1, 0), -1, "(no enemy)", 0, effect::keep},
    };
    for (const row &r : rows) {
        xirr_gauge_values v;
        const effect e = v.enemy_hp(r.payload.data(), r.payload.size(), r.s);
        EXPECT_EQ(v.enemy_percent, r.percent) << r.payload.substr(0, 20);
        EXPECT_EQ(v.enemy_name, r.name) << r.payload.substr(0, 20);
        EXPECT_EQ(e.redraw, r.redraw) << r.payload.substr(0, 20);
        EXPECT_EQ(e.visible, r.visible) << r.payload.substr(0, 20);
    }
}

TEST(GaugeValues, EnemyRedrawsOnlyForANewNameOrPercent)
{
    const xirr_gauge_settings s = settings(1, 1, 1);
    xirr_gauge_values v;
    const std::string first = "80 goblin", same = "80 goblin", hurt = "60 goblin", only = "40";
    EXPECT_EQ(v.enemy_hp(first.data(), first.size(), s).redraw, 1);
    EXPECT_EQ(v.enemy_hp(same.data(), same.size(), s).redraw, 0);
    EXPECT_EQ(v.enemy_hp(hurt.data(), hurt.size(), s).redraw, 1);
    // A percentage alone is stored silently; the next message with the
    // same percentage then draws nothing new either.
    EXPECT_EQ(v.enemy_hp(only.data(), only.size(), s).redraw, 0);
    EXPECT_EQ(v.enemy_percent, 40);
    const std::string again = "40 goblin";
    // The percentage-only message already stored 40, and the name is unchanged, so nothing is new
    // to draw.
    EXPECT_EQ(v.enemy_hp(again.data(), again.size(), s).redraw, 0);
}

TEST(GaugeValues, ClearingTheEnemyWithTheBarOffLowersItsFlag)
{
    xirr_gauge_values v;
    const std::string fight = "30 wolf";
    v.enemy_hp(fight.data(), fight.size(), settings(1, 0, 0));
    // With the enemy bar off there is nothing to redraw, but enemy_bar_off reports that the bar
    // should be turned off.
    const effect off = v.clear_enemy(settings(1, 0, 0));
    EXPECT_EQ(off.redraw, 0);
    EXPECT_EQ(off.enemy_bar_off, 1);
    EXPECT_EQ(v.enemy_name, "(no enemy)");
    EXPECT_EQ(v.enemy_percent, -1);
    const effect on = v.clear_enemy(settings(0, 0, 1));
    EXPECT_EQ(on.redraw, 1);
    EXPECT_EQ(on.enemy_bar_off, 0);
}

TEST(GaugeValues, ExperiencePayloads)
{
    struct row {
        const char *payload;
        std::vector<int> slots;
        int redraw;
    } rows[] = {
        {"500", {500, 0, 0, 0, 0, 0, 0, 0}, 1},
        {"100 900 300", {900, 300, 100, 0, 0, 0, 0, 0}, 1},
        {"1 2 3 4 5 6 7 8 9 10", {8, 7, 6, 5, 4, 3, 2, 1}, 1},
        {"-50 200", {200, 0, 0, 0, 0, 0, 0, -50}, 1},
        {"", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"0 0", {0, 0, 0, 0, 0, 0, 0, 0}, 0},
    };
    for (const row &r : rows) {
        xirr_gauge_values v;
        const std::string payload = r.payload;
        const effect e = v.experience(payload.data(), payload.size(), settings(0, 1, 0));
        EXPECT_EQ(std::vector<int>(v.experience_values, v.experience_values + 8), r.slots) << r.payload;
        EXPECT_EQ(e.redraw, r.redraw) << r.payload;
    }
}

TEST(GaugeValues, ExperienceRedrawsOnlyWhenShownAndChanged)
{
    xirr_gauge_values v;
    const std::string three = "300 200 100", reordered = "100 300 200", one = "300";
    // The first message only stores the values, because the experience display is off in
    // settings(1, 0, 1).
    EXPECT_EQ(v.experience(three.data(), three.size(), settings(1, 0, 1)).redraw, 0);
    // The same values in another order are the same sorted slots.
    EXPECT_EQ(v.experience(reordered.data(), reordered.size(), settings(0, 1, 0)).redraw, 0);
    // Fewer values clear the slots after them.
    EXPECT_EQ(v.experience(one.data(), one.size(), settings(0, 1, 0)).redraw, 1);
    EXPECT_EQ(v.experience_values[1], 0);
}

TEST(GaugeValues, ResetRestoresTheInitialValues)
{
    xirr_gauge_values v;
    const std::string hp = "1 2 3 4 5 6", enemy = "5 orc", xp = "700";
    v.hit_points(hp.data(), hp.size());
    v.enemy_hp(enemy.data(), enemy.size(), settings(1, 1, 1));
    v.experience(xp.data(), xp.size(), settings(1, 1, 1));
    // After three kinds of messages have changed the state, reset must restore every field.
    v.reset();
    EXPECT_EQ(player(v), (std::vector<int>{-1, 1, -1, 1, -1, 1}));
    EXPECT_EQ(v.enemy_name, "(no enemy)");
    EXPECT_EQ(v.enemy_percent, -1);
    EXPECT_EQ(v.experience_values[0], 0);
}
