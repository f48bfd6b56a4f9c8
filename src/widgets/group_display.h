#pragma once
// xirr_group_display: the list of the player's group ("main group
// display"), one entry per member with its name and bars. Every "group"
// message replaces the members; the display then fits its height to them
// (keeping its bottom edge in the left-bottom layout) and is shown when the
// group display setting is on. Members, heights and the picture are the
// plain parts of group_members.h and group_painter.h. User-interface thread
// only.

#include "widgets/embedded_window.h"
#include "widgets/group_members.h"
#include "widgets/group_painter.h"

#include <cstddef>
#include <vector>

class xirr_glyph_set;

// The settings the display follows.
struct xirr_group_settings {
    int style = 1;           // group_status_display: 0 off, 1 vertical, 2 horizontal
    int inverted = 0;        // group_status_inverted_bars
    int current_layout = 0;  // 2 keeps the bottom edge when the height changes
};

class xirr_group_display : public xirr_embedded_window {
public:
    // Created hidden, 20 x 20, without members; font must outlive it.
    xirr_group_display(wxWindow *parent, const xirr_glyph_set *font);

    // A "group" message. A payload whose first line does not parse hides the
    // display and leaves it without members.
    void update(const char *payload, size_t length, const xirr_group_settings &settings);
    // The connection ended: hidden, no members.
    void reset();
    // The settings changed: drawn again in the new look.
    void settings_changed(const xirr_group_settings &settings);
    // 1 at the main window's left (layouts 1 and 2), 2 inside the main
    // display's text area.
    void set_placement(int placement);
    // The status font changed: the entry heights are measured again.
    void font_changed();

    int needed_height() const;
    int member_count() const { return (int)members_.size(); }
    const std::vector<xirr_group_member> &members() const { return members_; }
    const std::vector<xirr_group_entry> &entries() const { return entries_; }

    void compute_layout(int bitmap_recreated) override;
    void render(xirr_bitmap &bitmap) override;

private:
    void fit();
    void OnMouse(wxMouseEvent &event);

    const xirr_glyph_set *font_;
    xirr_group_settings settings_;
    int placement_ = 1;
    xirr_group_heights heights_;
    std::vector<xirr_group_member> members_;
    std::vector<xirr_group_entry> entries_;

    wxDECLARE_EVENT_TABLE();
};
