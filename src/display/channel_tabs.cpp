/*
 * Keeps the channel tabs' bookkeeping and computes the channel window's geometry. divert and add
 * grow the sorted tab vector, text_arrived marks tabs unread, and select, switch_group and
 * move_to_other_group move the selection, with fix_selection pulling it back into the current
 * group after a group change. selected_, previous_, divert_ and all_ hold tab ids, 0 meaning none.
 */
#include "display/channel_tabs.h"

#include "foundation/debug_log.h"

#include <algorithm>
#include <cstring>

int xirr_channel_tabs::add(const std::string &name, int all)
{
    // At the cap the name gets no tab and 0 is returned, which callers treat as no tab.
    if ((int)tabs_.size() >= max_tabs) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_channel_window::divert(), %d tabs already, no tab for '%s'.\n",
                              max_tabs, name.c_str());
        return 0;
    }
    auto at = tabs_.begin();
    // Inserts before the first name that is not below the new one, so byte order is kept.
    while (at != tabs_.end() && at->name < name)
        ++at;
    const int id = next_id_++;
    tabs_.insert(at, tab{id, name, group_, 0, all});
    if (!selected_)
        selected_ = id;
    return id;
}

int xirr_channel_tabs::divert(const char *name, std::vector<int> *created)
{
    // all_ is 0 only while there are no tabs at all, so this add always finds room.
    if (!all_) {
        all_ = add(all_name, 1);
        if (all_)
            created->push_back(all_);
    }
    // A null name is looked up as the empty name.
    std::string key(name ? name : "", name ? strnlen(name, max_name) : 0);
    // Reset first, so a failed add leaves no divert channel and text then reaches "(all)" alone.
    divert_ = 0;
    for (const tab &t : tabs_)
        if (t.name == key)
            divert_ = t.id;
    if (!divert_) {
        divert_ = add(key, 0);
        if (divert_)
            created->push_back(divert_);
    }
    return divert_;
}

int xirr_channel_tabs::clear_divert()
{
    int had = divert_ != 0;
    divert_ = 0;
    return had;
}

int xirr_channel_tabs::text_arrived(int out[2])
{
    if (!all_)
        return 0;
    int n = 0;
    // A divert channel that is the "(all)" tab itself is listed once. Example: divert 5, all 1,
    // selected 5 gives out {5, 1} and marks only tab 1 unread.
    if (divert_ && divert_ != all_)
        out[n++] = divert_;
    out[n++] = all_;
    for (int i = 0; i < n; i++) {
        if (out[i] != selected_)
            find_tab(out[i])->unread = 1;
    }
    return n;
}

void xirr_channel_tabs::select(int id)
{
    tab *t = find_tab(id);
    // Ids of the other group, or of no tab, are ignored.
    if (!t || t->group != group_)
        return;
    selected_ = id;
    t->unread = 0;
}

void xirr_channel_tabs::switch_group()
{
    // Swapping lets a return to the old group restore its earlier selection; previous_ starts at
    // 0, which fix_selection replaces by the first tab of the group.
    std::swap(selected_, previous_);
    group_ = !group_;
    fix_selection();
}

void xirr_channel_tabs::move_to_other_group(int id)
{
    tab *t = find_tab(id);
    if (!t)
        return;
    // If the moved tab was selected, fix_selection picks the first tab left in the current group.
    t->group = !t->group;
    fix_selection();
}

void xirr_channel_tabs::clear()
{
    tabs_.clear();
    // next_id_ keeps counting, so ids of forgotten tabs are not given to new ones.
    selected_ = previous_ = divert_ = all_ = 0;
}

const xirr_channel_tabs::tab *xirr_channel_tabs::get(int id) const
{
    for (const tab &t : tabs_)
        if (t.id == id)
            return &t;
    return nullptr;
}

xirr_channel_tabs::tab *xirr_channel_tabs::find_tab(int id)
{
    // Reuses the const lookup; the tabs themselves are not const, so dropping const here is
    // allowed.
    return const_cast<tab *>(static_cast<const xirr_channel_tabs *>(this)->get(id));
}

int xirr_channel_tabs::current_group_size() const
{
    return (int)std::count_if(tabs_.begin(), tabs_.end(), [this](const tab &t) { return t.group == group_; });
}

// When the current group has no tab the selection stays as it was.
void xirr_channel_tabs::fix_selection()
{
    const tab *s = get(selected_);
    if (s && s->group == group_)
        return;
    for (tab &t : tabs_) {
        if (t.group == group_) {
            selected_ = t.id;
            t.unread = 0;
            return;
        }
    }
}

xirr_channel_layout xirr_layout_channel_window(int x, int y, int width, int height, int text_width,
                                               int text_height, int tabs)
{
    xirr_channel_layout l;
    const int n = std::max(1, tabs);
    const int e = text_height + 4;
    // f is the row width left of the group button; buttons share it evenly, capped at the sample
    // text's width plus text_height. Example: width 400, text 100 by 12, 3 tabs: e 16, f 383,
    // buttons min(112, 125) = 112 wide and 114 apart, group button at x+385, displays from y+17
    // and 283 high.
    const int f = std::max(1, width - text_height - 5);
    l.group_x = x + f + 2;
    l.group_y = y + 2;
    l.group_size = std::max(1, text_height);
    l.button_x0 = x + 1;
    l.button_y = y + 1;
    l.button_width = std::max(1, std::min(text_width + text_height, f / n - 2));
    l.button_height = std::max(1, e);
    l.button_step = l.button_width + 2;
    l.display_x = x;
    l.display_y = y + e + 1;
    l.display_width = std::max(1, width);
    l.display_height = std::max(1, height - e - 1);
    return l;
}
