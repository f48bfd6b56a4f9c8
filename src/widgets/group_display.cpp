/*
 * Runs the group display window on top of the plain group functions. update parses the payload
 * into members_, rebuilds entries_ from heights_, fits the height and shows or hides the window.
 * render hands members_, entries_ and a look from settings_ and the theme to xirr_paint_group.
 * entries_ must be rebuilt whenever members_ or heights_ changes, and update and font_changed both
 * do so.
 */
#include "widgets/group_display.h"

#include "display/themes.h"
#include "gfx/xirr_glyph_set.h"

#include <string>

wxBEGIN_EVENT_TABLE(xirr_group_display, xirr_embedded_window)
    EVT_MOUSE_EVENTS(xirr_group_display::OnMouse)
wxEND_EVENT_TABLE()

xirr_group_display::xirr_group_display(wxWindow *parent, const xirr_glyph_set *font)
    : xirr_embedded_window(parent, wxID_ANY, "main group display"), font_(font)
{
    Hide();
    font_changed();
}

void xirr_group_display::update(const char *payload, size_t length, const xirr_group_settings &settings)
{
    settings_ = settings;
    members_ = xirr_parse_group(payload, length);
    entries_ = xirr_group_entries(members_, heights_);
    // An empty list hides the window without fitting, so the old size stays.
    if (members_.empty()) {
        Hide();
        return;
    }
    fit();
    // Style 0 keeps the window hidden even with members.
    Show(settings_.style != 0);
    refresh();
}

void xirr_group_display::reset()
{
    Hide();
    members_.clear();
    entries_.clear();
}

void xirr_group_display::settings_changed(const xirr_group_settings &settings)
{
    settings_ = settings;
    // A non-zero style does not show the window here; only the next update does.
    if (settings_.style == 0)
        Hide();
    refresh();
}

void xirr_group_display::set_placement(int placement)
{
    placement_ = placement;
}

void xirr_group_display::font_changed()
{
    int w = 0, th = 0;
    if (font_)
        font_->text_extent("Abcdefg", &w, &th);
    // E.g. th 15 gives full 24 and shorter 13, the struct's defaults.
    heights_ = xirr_group_heights_for(th);
    entries_ = xirr_group_entries(members_, heights_);
}

int xirr_group_display::needed_height() const
{
    return xirr_group_needed_height(members_, heights_);
}

// The height follows the members; in the left-bottom layout the bottom
// edge stays where it was.
void xirr_group_display::fit()
{
    const wxRect now = GetRect();
    const int height = needed_height();
    if (height == now.height)
        return;
    // E.g. y 100, height 50, needed 80 in layout 2: the new y is 70, so the bottom stays at 150.
    const int y = settings_.current_layout == 2 ? now.y + now.height - height : now.y;
    set_position_and_size(now.x, y, now.width, height);
}

void xirr_group_display::compute_layout(int) {}

void xirr_group_display::render(xirr_bitmap &bitmap)
{
    xirr_group_look look;
    look.placement = placement_;
    look.style = settings_.style;
    look.inverted = settings_.inverted;
    look.frame = xirr_current_themes.button().slot[XIRR_SLOT_PANEL_FRAME];
    xirr_paint_group(bitmap, members_, entries_, look, font_);
}

void xirr_group_display::OnMouse(wxMouseEvent &event)
{
    const int member = xirr_group_member_at(entries_, event.GetY());
    if (member < 0) {
        UnsetToolTip();
    } else {
        const wxString tip = "Status for group member '" + wxString::FromUTF8(members_[member].name) + "'.";
        if (!GetToolTip() || GetToolTipText() != tip)
            SetToolTip(tip);
    }
    event.Skip();
}
