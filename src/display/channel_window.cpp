/*
 * Builds and arranges the tab buttons and text displays of the channel window from the bookkeeping
 * in tabs_. Commands and server text go through tabs_ first; create_tab then makes the windows of
 * each new tab id, and relayout recomputes the geometry and calls update_visibility, which shows
 * the current group's buttons, the shown display, and the placeholder pair while the current group
 * is empty. windows_ needs an entry for every tab id in tabs_, since layout and the look updates
 * index it by id and use its pointers. Button presses come back through button_pressed, which
 * updates tabs_, relayouts and returns focus to the input.
 */
#include "display/channel_window.h"

#include "display/ansi_display_window.h"
#include "foundation/debug_log.h"
#include "gfx/xirr_glyph_font.h"

#include <wx/window.h>

namespace {

// Negative indexes keep these two buttons apart from tab buttons, whose ids start at 1.
enum { placeholder_index = -1, group_index = -2 };

// A channel name for the toolkit (tooltips, window names): the server's
// bytes, control bytes shown as '?'.
wxString toolkit_text(std::string text)
{
    // Example: "a\tb" becomes "a?b"; bytes from 128 up are kept and passed on as 8-bit data.
    for (char &c : text)
        if ((unsigned char)c < 32 || c == 127)
            c = '?';
    return wxString::From8BitData(text.c_str());
}

}  // namespace

xirr_channel_window::xirr_channel_window(wxWindow *parent, const xirr_glyph_font *font,
                                         const xirr_button_fonts &fonts, xirr_display_callbacks *callbacks)
    : parent_(parent), font_(font), fonts_(fonts), callbacks_(callbacks)
{
    // The placeholder pair stands in while the current group has no tab; update_visibility shows
    // or hides it.
    placeholder_button_ = new xirr_image_button(parent, this, fonts_, placeholder_index);
    xirr_button_look look;
    look.label = "(no channel)";
    placeholder_button_->set_look(look);
    placeholder_button_->SetToolTip("There are no channels to display yet. When there are,\n"
                                    "use the buttons here to switch between channels.");
    placeholder_display_ = new xirr_ansi_display(parent, wxID_ANY, "Blank Channel Tab", font, callbacks);
    placeholder_display_->Hide();
    placeholder_display_->display_text(" \n(Tabbed channel window - messages from other players will appear here.)\n");
    placeholder_display_->SetToolTip("There are no channels to display yet. When\n"
                                     "there are, they will be displayed here.");
    group_button_ = new xirr_image_button(parent, this, fonts_, group_index, 1);
}

void xirr_channel_window::create_tab(int id)
{
    // Called only for ids tabs_ has just made, so t is found.
    const xirr_channel_tabs::tab *t = tabs_.get(id);
    tab_windows w;
    w.button = new xirr_image_button(parent_, this, fonts_, id, 1);
    xirr_button_look look;
    look.label = t->name;
    look.toggle = 1;
    w.button->set_look(look);
    // A right press moves the tab to the other group; bound handlers run
    // before the button's own, which would toggle it.
    w.button->Bind(wxEVT_RIGHT_DOWN, [this, id](wxMouseEvent &) {
        tabs_.move_to_other_group(id);
        relayout();
    });
    // Displays start hidden; only update_visibility shows one.
    w.display = new xirr_ansi_display(parent_, wxID_ANY, toolkit_text("channel " + t->name), font_, callbacks_);
    w.display->Hide();
    const std::string tip = t->all ? std::string("Display of all channels combined.")
                                   : "Tabbed display for channel '" + t->name + "'.";
    w.button->SetToolTip(toolkit_text(tip));
    w.display->SetToolTip(toolkit_text(tip));
    if (t->all) {
        w.display->display_text(" \nTabbed display for all channels combined.\n");
    } else {
        w.display->display_text(" \nTabbed display for channel '");
        // The channel name goes through the display's server-text path as raw bytes, not through
        // toolkit_text, so it appears as the server sent it.
        w.display->display_socket_data(t->name.data(), t->name.size());
        w.display->display_text("'\n");
    }
    windows_[id] = w;
}

void xirr_channel_window::divert(const char *name)
{
    std::vector<int> created;
    tabs_.divert(name, &created);
    for (int id : created)
        create_tab(id);
    // Layout changes only when a tab was made; switching to an existing divert channel needs none.
    if (!created.empty())
        relayout();
}

void xirr_channel_window::clear_divert_channel()
{
    if (!tabs_.clear_divert() && xirr_debug_level > 0)
        xirr_debug_printf("Error in xirr_channel_window::clear_divert_channel(), null divert channel?\n");
}

void xirr_channel_window::display_socket_data(const char *bytes, size_t length)
{
    int targets[2];
    // text_arrived also marks the target tabs unread; the marks appear the next time
    // show_tab_looks runs.
    const int n = tabs_.text_arrived(targets);
    if (n == 0) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in xirr_channel_window::display_socket_data(), null divert channel?\n");
        return;
    }
    // The same bytes go to each target display, the divert channel first, then "(all)".
    for (int i = 0; i < n; i++)
        windows_[targets[i]].display->display_socket_data(bytes, length);
}

void xirr_channel_window::refresh_text()
{
    int looks_changed = 0;
    for (auto &[id, w] : windows_) {
        // Only displays whose arrival flag is set are repainted; clearing the flag makes the next
        // call skip them until more text comes.
        if (!w.display->text_arrived())
            continue;
        w.display->clear_text_arrived();
        w.display->refresh();
        looks_changed = 1;
    }
    if (looks_changed)
        show_tab_looks();
}

void xirr_channel_window::clear_all()
{
    for (auto &[id, w] : windows_) {
        // Buttons and displays are destroyed before the bookkeeping is cleared; relayout then
        // finds no tabs and shows the placeholder pair when enabled.
        w.button->Destroy();
        w.display->Destroy();
    }
    windows_.clear();
    tabs_.clear();
    relayout();
}

void xirr_channel_window::set_enabled(int on)
{
    enabled_ = on != 0;
    update_visibility();
}

void xirr_channel_window::set_font(const xirr_glyph_font *font)
{
    // The new font is also used for the displays of tabs made later.
    font_ = font;
    placeholder_display_->set_font(font);
    for (auto &[id, w] : windows_)
        w.display->set_font(font);
}

void xirr_channel_window::refresh_theme()
{
    placeholder_button_->regenerate();
    group_button_->regenerate();
    for (auto &[id, w] : windows_)
        w.button->regenerate();
    relayout();
}

xirr_ansi_display *xirr_channel_window::shown_display() const
{
    auto it = windows_.find(tabs_.selected());
    const xirr_channel_tabs::tab *t = tabs_.get(tabs_.selected());
    // A selection left in the other group, which fix_selection allows while the current group has
    // no tab, falls back to the placeholder.
    if (it == windows_.end() || !t || t->group != tabs_.group())
        return placeholder_display_;
    return it->second.display;
}

void xirr_channel_window::layout(int x, int y, int width, int height)
{
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    int tw = 0, th = 0;
    // The status font's measure of eighteen digits sets the widest a tab button may be.
    fonts_.status->text_extent("123456789012345678", &tw, &th);
    const xirr_channel_layout l =
        xirr_layout_channel_window(x, y, width, height, tw, th, tabs_.current_group_size());
    group_button_->set_position_and_size(l.group_x, l.group_y, l.group_size, l.group_size);
    placeholder_button_->set_position_and_size(l.button_x0, l.button_y, l.button_width, l.button_height);
    placeholder_display_->set_position_and_size(l.display_x, l.display_y, l.display_width, l.display_height);
    int bx = l.button_x0;
    for (const xirr_channel_tabs::tab &t : tabs_.tabs()) {
        tab_windows &w = windows_[t.id];
        // Every display, also those of the other group, gets the full display rectangle, so a
        // group switch only changes what is shown.
        w.display->set_position_and_size(l.display_x, l.display_y, l.display_width, l.display_height);
        if (t.group != tabs_.group())
            continue;
        // Buttons of the current group go left to right in name order, button_step apart.
        w.button->set_position_and_size(bx, l.button_y, l.button_width, l.button_height);
        w.display->set_top_gap(bx - l.display_x, l.button_width);
        bx += l.button_step;
    }
    update_visibility();
}

void xirr_channel_window::update_visibility()
{
    const int any = tabs_.current_group_size() > 0;
    const xirr_ansi_display *shown = shown_display();
    for (const xirr_channel_tabs::tab &t : tabs_.tabs()) {
        tab_windows &w = windows_[t.id];
        const int in_group = t.group == tabs_.group();
        w.button->Show(enabled_ && in_group);
        // A tab display is shown only when it is the one shown_display returns.
        w.display->Show(enabled_ && w.display == shown);
    }
    placeholder_button_->Show(enabled_ && !any);
    placeholder_display_->Show(enabled_ && !any);
    group_button_->Show(enabled_ != 0);
    show_tab_looks();
}

// Selected tabs look pressed, tabs with unread text highlighted.
void xirr_channel_window::show_tab_looks()
{
    for (const xirr_channel_tabs::tab &t : tabs_.tabs()) {
        xirr_image_button *b = windows_[t.id].button;
        xirr_button_look look = b->look();
        // Looks are rebuilt from tabs_ on each call, so unread highlights follow select and
        // text_arrived without state of their own.
        look.highlighted = t.unread;
        b->set_look(look);
        b->set_state(t.id == tabs_.selected() ? xirr_image_button::down : xirr_image_button::up);
    }
    // The group button reads pressed while group 1 is current.
    group_button_->set_state(tabs_.group() ? xirr_image_button::down : xirr_image_button::up);
}

void xirr_channel_window::button_pressed(xirr_image_button &button)
{
    // A placeholder press changes nothing in tabs_; it only relayouts and returns focus.
    if (button.index() == group_index)
        tabs_.switch_group();
    else if (button.index() != placeholder_index)
        tabs_.select(button.index());
    // Relayout after every press, since a group switch changes which buttons are in the row.
    relayout();
    callbacks_->focus_input();
}
