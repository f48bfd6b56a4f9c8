/*
 * Owns the bar's display state and a child sky display. Each server payload becomes a state change
 * followed by a refresh. Layout and painting go to xirr_status_bar_painter, and its geometry also
 * places the sky child. On a mouse event the painter says which region is under the pointer: a
 * left click on the padlock while locked calls unlock_scrollback, and anything else updates the
 * tooltip and passes the event on.
 */
#include "widgets/status_bar.h"

#include "widgets/border_flash.h"
#include "widgets/sky_display.h"

wxBEGIN_EVENT_TABLE(xirr_status_bar, xirr_embedded_window)
    EVT_MOUSE_EVENTS(xirr_status_bar::OnMouse)
wxEND_EVENT_TABLE()

namespace {

constexpr int all_sides = XIRR_BORDER_TOP | XIRR_BORDER_RIGHT | XIRR_BORDER_BOTTOM | XIRR_BORDER_LEFT;
constexpr xirr_rgb time_colour_set = {192, 192, 192};

}  // namespace

xirr_status_bar::xirr_status_bar(wxWindow *parent, const xirr_glyph_set *font,
                                 const xirr_status_pictures &pictures, xirr_random &random,
                                 xirr_status_bar_callbacks *callbacks)
    : xirr_embedded_window(parent, wxID_ANY, "main status bar"),
      font_(font),
      pictures_(pictures),
      callbacks_(callbacks),
      sky_(new xirr_sky_display(this, random))
{
    // reset() runs before any layout, leaving the bar hidden and the sky shown.
    reset(1);
}

void xirr_status_bar::sky_state(const char *payload, size_t length)
{
    xirr_sky_state state;
    // A parse failure returns before any field changes, so the time and the sky keep their last
    // values.
    if (!xirr_parse_sky_state(payload, length, &state))
        return;
    state_.time_text = state.time_text;
    // The time colour leaves its default once the first valid state arrives and stays set until
    // reset.
    state_.time_colour = time_colour_set;
    sky_->set_state(state);
    refresh();
}

void xirr_status_bar::icons(const char *payload, size_t length)
{
    xirr_parse_icons(payload, length, state_.icon_on);
    refresh();
}

void xirr_status_bar::add_ping_sample(int ms)
{
    state_.ping.add(ms);
    refresh();
}

void xirr_status_bar::set_locked(int locked)
{
    // An unchanged lock state returns early and causes no refresh.
    if (state_.locked == locked)
        return;
    state_.locked = locked;
    // Unlocking drops the current tooltip, which may still be the padlock's.
    if (!locked)
        UnsetToolTip();
    refresh();
}

void xirr_status_bar::reset(int sky_bar)
{
    const int locked = state_.locked;   // the display's state, not the connection's
    state_ = xirr_status_bar_state();
    state_.locked = locked;
    Hide();
    sky_->Show(sky_bar != 0);
}

void xirr_status_bar::show_parts(int status_bar, int sky_bar)
{
    Show(status_bar != 0);
    sky_->Show(sky_bar != 0);
    refresh();
}

void xirr_status_bar::font_changed()
{
    relayout();
    refresh();
}

void xirr_status_bar::compute_layout(int)
{
    painter_.layout(bitmap().GetWidth(), bitmap().GetHeight(), font_);
    const xirr_status_geometry &g = painter_.geometry();
    // The sky child is repositioned on every layout, so it follows the painter's geometry.
    sky_->set_position_and_size(g.sky_x, g.sky_y, g.sky_width, g.sky_height);
}

void xirr_status_bar::render(xirr_bitmap &bitmap)
{
    painter_.paint(bitmap, state_, pictures_, font_);
    draw_border(all_sides);
}

void xirr_status_bar::OnMouse(wxMouseEvent &event)
{
    int icon = 0;
    if (event.LeftDown() && state_.locked &&
        painter_.region_at(event.GetX(), state_.locked, &icon) == XIRR_STATUS_PADLOCK) {
        if (callbacks_)
            callbacks_->unlock_scrollback();
        // The click is consumed: Skip is not called, so the event goes no further.
        return;
    }
    const char *tip = painter_.tooltip_at(event.GetX(), state_);
    if (!tip)
        UnsetToolTip();
    else if (!GetToolTip() || GetToolTipText() != tip)
        SetToolTip(tip);
    event.Skip();
}
