/*
 * Tests the channel tab set. Diverting text to a named channel makes an "(all)" tab and one tab
 * per channel, and the tabs sort by byte order. Arriving text goes to the divert target and to
 * "(all)", and it marks tabs that are not selected as unread. The tests also cover the cap on the
 * tab count, two groups that each keep their own selection, and the window layout, where a row of
 * buttons sits above the display.
 */
#include "display/channel_tabs.h"

#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Gives the tab names in the order tabs() holds them, so the sort order can be compared as a list.
std::vector<std::string> names(const xirr_channel_tabs &tabs)
{
    std::vector<std::string> out;
    for (const auto &t : tabs.tabs())
        out.push_back(t.name);
    return out;
}

// Throws away the list of created tabs and returns only the tab id that divert gives.
int divert(xirr_channel_tabs &tabs, const std::string &name)
{
    std::vector<int> created;
    return tabs.divert(name.c_str(), &created);
}

}  // namespace

TEST(ChannelTabs, FirstDivertMakesAllAndTheChannelAndSelectsAll)
{
    xirr_channel_tabs tabs;
    std::vector<int> created;
    // On the first divert, created gets two ids: "(all)" first, then the channel.
    const int gossip = tabs.divert("gossip", &created);
    ASSERT_EQ(created.size(), 2u);
    EXPECT_EQ(created[0], tabs.all_tab());
    EXPECT_EQ(created[1], gossip);
    EXPECT_EQ(tabs.selected(), tabs.all_tab());
    EXPECT_EQ(tabs.divert_channel(), gossip);

    created.clear();
    // A second divert to the same name returns the existing tab and creates nothing.
    EXPECT_EQ(tabs.divert("gossip", &created), gossip);
    EXPECT_TRUE(created.empty());
}

TEST(ChannelTabs, TabsSortInByteOrder)
{
    xirr_channel_tabs tabs;
    for (const char *n : {"newbie", "Guild", "auction", "Zed", "gossip"})
        divert(tabs, n);
    // Plain byte order puts '(' (0x28) first and capitals before small letters, so "Zed" comes
    // before "auction".
    EXPECT_EQ(names(tabs), (std::vector<std::string>{"(all)", "Guild", "Zed", "auction", "gossip", "newbie"}));
}

TEST(ChannelTabs, ALongNameIsCutAndFoundAgainByItsCutForm)
{
    xirr_channel_tabs tabs;
    const std::string long_name(45, 'q');
    const int first = divert(tabs, long_name);
    // Names are cut to 39 bytes, so any name sharing those 39 bytes finds the same tab; the set
    // holds only "(all)" and that one tab.
    EXPECT_EQ(tabs.get(first)->name, std::string(39, 'q'));
    EXPECT_EQ(divert(tabs, long_name), first);
    EXPECT_EQ(divert(tabs, std::string(39, 'q') + "different tail"), first);
    EXPECT_EQ(tabs.tabs().size(), 2u);
}

TEST(ChannelTabs, TextReachesTheChannelAndAllAndMarksUnselectedTabsUnread)
{
    xirr_channel_tabs tabs;
    const int gossip = divert(tabs, "gossip");
    int out[2];
    // text_arrived fills out with the divert tab, then "(all)", and returns the count, so out
    // needs room for two.
    ASSERT_EQ(tabs.text_arrived(out), 2);
    EXPECT_EQ(out[0], gossip);
    EXPECT_EQ(out[1], tabs.all_tab());
    EXPECT_EQ(tabs.get(gossip)->unread, 1);
    // The selected tab gets no unread count.
    EXPECT_EQ(tabs.get(tabs.all_tab())->unread, 0);   // selected

    tabs.select(gossip);
    EXPECT_EQ(tabs.get(gossip)->unread, 0);

    // Text on "(all)" itself reaches it once.
    divert(tabs, "(all)");
    ASSERT_EQ(tabs.text_arrived(out), 1);
    EXPECT_EQ(out[0], tabs.all_tab());
}

TEST(ChannelTabs, UndivertAndClearLeaveNoTarget)
{
    xirr_channel_tabs tabs;
    int out[2];
    // clear_divert returns 0 when no divert is set and 1 when it removes one.
    EXPECT_EQ(tabs.clear_divert(), 0);   // "chudiv" without "chdiv"
    EXPECT_EQ(tabs.text_arrived(out), 0);
    divert(tabs, "gossip");
    EXPECT_EQ(tabs.clear_divert(), 1);
    divert(tabs, "gossip");
    tabs.clear();
    EXPECT_TRUE(tabs.tabs().empty());
    // After clear() there are no tabs, no target and selection 0.
    EXPECT_EQ(tabs.text_arrived(out), 0);   // diverting with no tabs: nowhere
    EXPECT_EQ(tabs.selected(), 0);
}

TEST(ChannelTabs, TheTabCountIsCappedAndLoggedAndAllStillTakesTheText)
{
    // Captures log output so the message about the cap can be checked.
    captured_log log(2);
    xirr_channel_tabs tabs;
    for (int i = 0; i < 1000; i++)
        divert(tabs, "channel" + std::to_string(i));
    // Once max_tabs is reached, a new name gets no tab and divert_channel becomes 0, so text
    // reaches only "(all)".
    EXPECT_EQ((int)tabs.tabs().size(), xirr_channel_tabs::max_tabs);
    EXPECT_NE(log.text().find("no tab for 'channel999'"), std::string::npos);
    EXPECT_EQ(tabs.divert_channel(), 0);
    int out[2];
    ASSERT_EQ(tabs.text_arrived(out), 1);
    EXPECT_EQ(out[0], tabs.all_tab());
    // An existing channel still finds its tab at the cap.
    EXPECT_NE(divert(tabs, "channel0"), 0);
}

TEST(ChannelTabs, GroupsSwitchAndKeepTheirSelections)
{
    xirr_channel_tabs tabs;
    const int gossip = divert(tabs, "gossip");
    const int newbie = divert(tabs, "newbie");
    tabs.select(newbie);
    // Moves gossip to group 1, leaving "(all)" and newbie in group 0, which is shown.
    tabs.move_to_other_group(gossip);
    EXPECT_EQ(tabs.current_group_size(), 2);
    EXPECT_EQ(tabs.selected(), newbie);

    tabs.switch_group();   // group 1 holds gossip only
    EXPECT_EQ(tabs.group(), 1);
    EXPECT_EQ(tabs.current_group_size(), 1);
    EXPECT_EQ(tabs.selected(), gossip);
    // select ignores a tab that is outside the current group.
    tabs.select(newbie);   // not in this group: ignored
    EXPECT_EQ(tabs.selected(), gossip);

    tabs.switch_group();
    EXPECT_EQ(tabs.selected(), newbie);   // the selection of group 0 came back

    // New tabs join the group shown when they are made.
    tabs.switch_group();
    const int ooc = divert(tabs, "ooc");
    EXPECT_EQ(tabs.get(ooc)->group, 1);
}

TEST(ChannelTabs, LayoutPlacesButtonsInARowAndTheDisplayBelow)
{
    // 1000 x 200 at (10, 20); the status font measures 100 x 12.
    xirr_channel_layout l = xirr_layout_channel_window(10, 20, 1000, 200, 100, 12, 3);
    // Traced with width 1000 and font height 12: 10 + (1000 - 12 - 5) + 2 = 995.
    EXPECT_EQ(l.group_x, 10 + (1000 - 12 - 5) + 2);
    EXPECT_EQ(l.group_y, 22);
    // The text width plus height is 112. Button height is the font height plus 4, the step is the
    // width plus 2, and the display starts one pixel below the buttons.
    EXPECT_EQ(l.button_width, 112);   // min(tw + th, f / n - 2)
    EXPECT_EQ(l.button_height, 16);
    EXPECT_EQ(l.button_step, 114);
    EXPECT_EQ(l.display_y, 20 + 16 + 1);
    EXPECT_EQ(l.display_height, 200 - 17);

    // Many tabs share the row; nothing goes below one pixel.
    l = xirr_layout_channel_window(0, 0, 3, 2, 100, 12, 1000);
    // With 1000 tabs in 3 pixels, the width clamps to 1. A height of 2 minus 17 also clamps to 1.
    EXPECT_EQ(l.button_width, 1);
    EXPECT_EQ(l.display_height, 1);
    EXPECT_EQ(l.display_width, 3);
}
