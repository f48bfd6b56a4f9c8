#pragma once
// xirr_channel_tabs: the channel window's tabs without their windows. Tabs
// are kept sorted by name (byte order); a channel's name is cut to
// max_name characters and looked up by that cut name, so every repeat of a
// long name finds the same tab. The number of tabs is capped, since the
// server chooses the names: a channel past the cap gets no tab and its text
// reaches "(all)" only. Tabs belong to one of two groups; the window shows
// the tabs of the current group and one display, the selected tab's.
//
// Each tab has an id that is never handed out again; the channel window
// keeps its button and display by that id. No window here.

#include <string>
#include <vector>

class xirr_channel_tabs {
public:
    static constexpr size_t max_name = 39;
    static constexpr int max_tabs = 32;   // "(all)" included
    static constexpr const char *all_name = "(all)";

    struct tab {
        int id;
        std::string name;
        int group;    // 0 or 1
        int unread;   // text arrived while it was not selected
        int all;      // the "(all)" tab
    };

    // "chdiv": the "(all)" tab is made if missing, then the tab of name is
    // found or made and becomes the divert channel (none, logged above
    // level 1, when the cap leaves no room). Ids of the tabs made this call
    // are appended to *created. Returns the divert channel's id or 0.
    int divert(const char *name, std::vector<int> *created);
    // "chudiv": 1 when there was a divert channel.
    int clear_divert();
    int divert_channel() const { return divert_; }
    int all_tab() const { return all_; }

    // Text arrived: the ids of the tabs that show it (the divert channel,
    // then "(all)"; none without "(all)"); each that is not selected is
    // marked unread. Returns how many ids were written to out.
    int text_arrived(int out[2]);

    int selected() const { return selected_; }
    // id becomes the selected tab (unread cleared), when it is in the
    // current group.
    void select(int id);
    int group() const { return group_; }
    // The group button: selected and previous selection change places, the
    // group flips, and a tab of the new group is selected.
    void switch_group();
    // A tab's group toggle: it moves to the other group.
    void move_to_other_group(int id);
    // Forgets every tab ("//chanclear").
    void clear();

    const std::vector<tab> &tabs() const { return tabs_; }
    const tab *get(int id) const;
    // How many tabs the current group has.
    int current_group_size() const;

private:
    tab *find_tab(int id);
    int add(const std::string &name, int all);
    // A selection outside the current group moves to its first tab.
    void fix_selection();

    std::vector<tab> tabs_;
    int next_id_ = 1;
    int selected_ = 0;
    int previous_ = 0;
    int divert_ = 0;
    int all_ = 0;
    int group_ = 0;
};

// Where the channel window's parts go inside its rectangle (x, y, width,
// height): tab buttons in a row along the top, the group button at the
// right end of that row, the displays below. text_width and text_height
// are the status font's measure of "123456789012345678"; tabs is the
// current group's tab count.
struct xirr_channel_layout {
    int group_x, group_y, group_size;
    int button_x0, button_y, button_width, button_height, button_step;
    int display_x, display_y, display_width, display_height;
};
xirr_channel_layout xirr_layout_channel_window(int x, int y, int width, int height, int text_width,
                                               int text_height, int tabs);
