/*
 * Exercises three parts of popup handling. One is parsing a five-line definition payload into
 * xirr_popup_definition. Another is the registry that hands out ids, menu ids and Ctrl-digit order
 * by popup name. The third is the geometry helpers that size and place a new window on a 1280 x
 * 1024 screen. Parsing returns 1 with the fields filled, or 0 with a logged reason. Names pass
 * through xirr_popup_name both when parsed and when looked up, so lookups compare stored forms.
 */
#include "widgets/popup_definition.h"
#include "widgets/popup_geometry.h"
#include "widgets/popup_registry.h"

#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int parse(const std::string &payload, xirr_popup_definition *out)
{
    return xirr_parse_popup_definition(payload.data(), payload.size(), out);
}

}  // namespace

TEST(PopupDefinition, FiveLinesGiveNameTitleSizeCommandAndOptions)
{
    xirr_popup_definition d;
    // The lines are name, title, "columns rows", command, and a space-separated option list. Each
    // option word present sets its flag to 1.
    ASSERT_EQ(parse("inventory\nYour Pack\n40 8\ninventory\nnowrap menuonly", &d), 1);
    EXPECT_EQ(d.name, "inventory");
    EXPECT_EQ(d.title, "Your Pack");
    EXPECT_EQ(d.columns, 40);
    EXPECT_EQ(d.rows, 8);
    EXPECT_EQ(d.command, "inventory");
    EXPECT_EQ(d.nowrap, 1);
    EXPECT_EQ(d.menuonly, 1);
    EXPECT_EQ(d.noscroll, 0);

    // The command line may be empty, and an empty option line leaves all three flags at 0.
    ASSERT_EQ(parse("a\nb\n1 2\n\n", &d), 1);   // no options, an empty command
    EXPECT_EQ(d.command, "");
    EXPECT_EQ(d.nowrap + d.menuonly + d.noscroll, 0);
}

TEST(PopupDefinition, AMissingLineEndLogsWhichLineAndMakesNothing)
{
    // Each of the first four lines must end in a newline, and the first that lacks one names its
    // field in the message. An empty first line counts as no name.
    struct row {
        std::string payload;
        const char *message;
    } rows[] = {
        {"", "no name."},
        {"inventory", "no name."},
        {"inventory\nInventory", "no title."},
        {"inventory\nInventory\n40 8", "no size."},
        {"inventory\nInventory\n40 8\ninventory", "no command."},
        {"\nInventory\n40 8\ninventory\n", "no name."},   // an empty name
    };
    for (const row &r : rows) {
        captured_log log(2);
        xirr_popup_definition d;
        EXPECT_EQ(parse(r.payload, &d), 0) << r.payload;
        EXPECT_NE(log.text().find(std::string("Error in xirr_popup_manager::create_window(), ") + r.message),
                  std::string::npos)
            << r.payload << " logged " << log.text();
    }
}

// Columns and rows are held within 1 to 500, and any change logs "clamped". A missing or
// unparsable number becomes 1, a lone "40" leaves rows at 1, and a 20-digit value ends at 500.
TEST(PopupDefinition, SizesAreClampedAndLogged)
{
    struct row {
        const char *size;
        int columns, rows, logged;
    } rows[] = {
        {"40 8", 40, 8, 0},
        {"500 500", 500, 500, 0},
        {"501 2", 500, 2, 1},
        {"99999999999999999999 99999", 500, 500, 1},
        {"0 0", 1, 1, 1},
        {"-5 -2147483648", 1, 1, 1},
        {"wide", 1, 1, 1},
        {"", 1, 1, 1},
        {"40", 40, 1, 1},
    };
    for (const row &r : rows) {
        captured_log log(2);
        xirr_popup_definition d;
        ASSERT_EQ(parse(std::string("p\nt\n") + r.size + "\nc\n", &d), 1) << r.size;
        EXPECT_EQ(d.columns, r.columns) << r.size;
        EXPECT_EQ(d.rows, r.rows) << r.size;
        EXPECT_EQ(log.text().find("clamped") != std::string::npos, r.logged != 0) << r.size;
    }
}

TEST(PopupDefinition, HostileNamesTitlesAndCommandsAreBounded)
{
    xirr_popup_definition d;
    const std::string long_name(5000, 'n');
    const std::string long_command(1000, 'c');
    // The string has an explicit length of 8, so it ends at 0xe9. The title's 0x01, 0x7f and 0xe9
    // each become '?', the name is cut to 99 characters and the command to 400.
    std::string payload = long_name + "\n" + std::string("ti\x01tle\x7f\xe9", 8) + "\n3 3\n" + long_command + "\n";
    ASSERT_EQ(parse(payload, &d), 1);
    EXPECT_EQ(d.name, std::string(99, 'n'));
    EXPECT_EQ(d.title, "ti?tle??");
    EXPECT_EQ(d.command.size(), 400u);

    // Control bytes and a NUL inside the name cannot hide from a lookup.
    std::string odd("../x\x1b[31m\0z", 11);
    // The explicit length of 11 keeps the NUL and the 'z' after it. ESC and NUL become '?', while
    // the dots, '/' and '[' stay.
    ASSERT_EQ(parse(odd + "\nt\n1 1\nc\n", &d), 1);
    EXPECT_EQ(d.name, "../x?[31m?z");
    // The pointer-and-length form of xirr_popup_name yields the same stored form, so a lookup by
    // the raw bytes still matches.
    EXPECT_EQ(xirr_popup_name(odd.data(), odd.size()), d.name);
}

TEST(PopupRegistry, NamesAreUniqueAndCountedUpToTheCap)
{
    captured_log log(2);
    xirr_popup_registry r;
    const int first = r.add("inventory", 0);
    // Ids are positive; 0 means the add was refused.
    EXPECT_GT(first, 0);
    // Adding a name that is already present returns 0 and keeps the first menu_only value.
    EXPECT_EQ(r.add("inventory", 1), 0);   // an existing name changes nothing
    EXPECT_EQ(r.get(first)->menu_only, 0);
    // Together with the first add, this fills all max_popups slots, so the next add is refused and
    // both messages are logged.
    for (int i = 1; i < xirr_popup_registry::max_popups; i++)
        EXPECT_GT(r.add("p" + std::to_string(i), 0), 0);
    EXPECT_EQ(r.add("one too many", 0), 0);
    EXPECT_NE(log.text().find("ignoring 'one too many'"), std::string::npos);
    EXPECT_NE(log.text().find("too many popup windows!"), std::string::npos);

    // Menu ids go to the first sixteen, in order of creation.
    EXPECT_EQ(r.get(first)->menu_id, 94);
    EXPECT_EQ(r.find_by_menu_id(109), r.find("p15"));
    EXPECT_EQ(r.get(r.find("p16"))->menu_id, 0);
    EXPECT_EQ(r.find_by_menu_id(0), 0);

    // Ids are never reused: a stale id finds nothing after a clear.
    r.clear();
    EXPECT_EQ(r.get(first), nullptr);
    EXPECT_EQ(r.find("inventory"), 0);
    EXPECT_NE(r.add("inventory", 0), first);
    // Menu ids restart after clear, so the re-added name gets 94 again even though its id is new.
    EXPECT_EQ(r.get(r.find("inventory"))->menu_id, 94);
}

TEST(PopupRegistry, CtrlDigitsCountTheBarNewestFirstThenMenuOnly)
{
    xirr_popup_registry r;
    const int a = r.add("a", 0);
    const int m = r.add("m", 1);
    const int b = r.add("b", 0);
    const int n = r.add("n", 1);
    // nth counts from 1. Popups on the bar (menu_only 0) come first, newest first, then menu-only
    // popups, newest first. Zero, negatives and counts past the total all give 0.
    EXPECT_EQ(r.nth(1), b);
    EXPECT_EQ(r.nth(2), a);
    EXPECT_EQ(r.nth(3), n);
    EXPECT_EQ(r.nth(4), m);
    EXPECT_EQ(r.nth(5), 0);
    EXPECT_EQ(r.nth(0), 0);
    EXPECT_EQ(r.nth(-1), 0);
}

TEST(PopupRegistry, LookupUsesTheStoredFormOfTheName)
{
    xirr_popup_registry r;
    const std::string long_name(300, 'x');
    // The 300-character name is stored shortened. find shortens its argument the same way, so any
    // string sharing the first 99 characters finds this id, and a null name finds 0.
    const int id = r.add(xirr_popup_name(long_name.c_str()), 0);
    EXPECT_EQ(r.find(long_name.c_str()), id);
    EXPECT_EQ(r.find((long_name + "y").c_str()), id);   // same first 99 characters
    EXPECT_EQ(r.find(nullptr), 0);
}

TEST(PopupGeometry, DefaultSizeIsTheTextAreaWithinTheScreen)
{
    struct row {
        int columns, rows, cw, lh, sw, sh;
        int width, height;
    } rows[] = {
        {40, 8, 9, 16, 1280, 1024, 360, 136},
        {0, 0, 9, 16, 1280, 1024, 9, 24},            // at least one cell, 24 high
        {500, 500, 9, 16, 1280, 1024, 1280, 1024},   // bounded by the screen
        {500, 500, 2000000, 2000000, 1280, 1024, 1280, 1024},   // no overflow
        {1, 1, 9, 16, 5, 10, 5, 24},
    };
    for (const row &r : rows) {
        int w = 0, h = 0;
        xirr_popup_default_size(r.columns, r.rows, r.cw, r.lh, r.sw, r.sh, &w, &h);
        EXPECT_EQ(w, r.width) << r.columns << "x" << r.rows;
        EXPECT_EQ(h, r.height) << r.columns << "x" << r.rows;
    }
    int w = 99999, h = -3;
    // Clamps an existing size: 99999 wide falls to the screen's 1280, and a negative height rises
    // to 24.
    xirr_popup_fit_size(1280, 1024, &w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 24);
}

TEST(PopupGeometry, OpeningTooNearAnEdgeResetsThatAxisTo48)
{
    struct row {
        int x, y, width;
        int out_x, out_y;
    } rows[] = {
        {100, 100, 400, 100, 100},
        {-500, 100, 400, 48, 100},    // x <= -(w/2)
        {-199, 100, 400, -199, 100},
        {1080, 100, 400, 48, 100},    // x >= -(w/2) + screen width
        {100, -1, 400, 100, 48},
        {100, 1004, 400, 100, 48},    // y >= screen height - 20
        {100, 1003, 400, 100, 1003},
    };
    for (const row &r : rows) {
        captured_log log(2);
        int x = 0, y = 0;
        xirr_popup_open_position(r.x, r.y, r.width, 1280, 1024, &x, &y);
        EXPECT_EQ(x, r.out_x) << r.x << "," << r.y;
        EXPECT_EQ(y, r.out_y) << r.x << "," << r.y;
        EXPECT_EQ(log.text().find("too near display edge") != std::string::npos,
                  r.x != r.out_x || r.y != r.out_y);
    }
}
