/*
 * Shows the gauge strip. Its values come from server payloads parsed by values_, and each parse
 * returns an effect that apply() turns into visibility, layout and redraw. Which bars appear comes
 * from the gauge settings, copied into flags_ at login and whenever the settings change. Layout
 * and painting belong to painter_. playing_ gates visibility: the strip stays hidden until
 * logged_in, and reset hides it again.
 */
#include "widgets/status_display.h"

#include "display/ansi_display_window.h"
#include "widgets/border_flash.h"

wxBEGIN_EVENT_TABLE(xirr_status_display, xirr_embedded_window)
    EVT_MOUSE_EVENTS(xirr_status_display::OnMouse)
wxEND_EVENT_TABLE()

namespace {

constexpr int all_sides = XIRR_BORDER_TOP | XIRR_BORDER_RIGHT | XIRR_BORDER_BOTTOM | XIRR_BORDER_LEFT;

xirr_gauge_flags flags_from(const xirr_gauge_settings &s)
{
    xirr_gauge_flags flags;
    flags.hp_bars = s.hpbar_enable;
    flags.exp_bar = s.exp_display;
    flags.enemy_bar = s.enemy_hpbar_enable;
    return flags;
}

}  // namespace

xirr_status_display::xirr_status_display(wxWindow *parent, const xirr_glyph_set *font,
                                         xirr_display_callbacks *callbacks)
    : xirr_embedded_window(parent, wxID_ANY, "main status display"), font_(font), callbacks_(callbacks)
{
    // The strip starts hidden; only logged_in, or apply() while playing, can show it.
    Hide();
}

void xirr_status_display::apply(const xirr_gauge_effect &effect)
{
    // Before play begins the layout keeps the strip hidden; a message then
    // only changes the values.
    if (effect.visible != xirr_gauge_effect::keep && playing_)
        Show(effect.visible == xirr_gauge_effect::show);
    // The enemy bar is switched off and laid out again only if it was on, so repeated effects
    // cause no further relayout.
    if (effect.enemy_bar_off && flags_.enemy_bar) {
        flags_.enemy_bar = 0;
        relayout();
    }
    if (effect.redraw)
        refresh();
}

void xirr_status_display::hit_points(const char *payload, size_t length)
{
    apply(values_.hit_points(payload, length));
}

void xirr_status_display::enemy_hp(const char *payload, size_t length, const xirr_gauge_settings &settings)
{
    apply(values_.enemy_hp(payload, length, settings));
}

void xirr_status_display::experience(const char *payload, size_t length, const xirr_gauge_settings &settings)
{
    apply(values_.experience(payload, length, settings));
}

void xirr_status_display::logged_in(const xirr_gauge_settings &settings)
{
    // playing_ is set first, so effects that follow may show or hide the strip.
    playing_ = 1;
    settings_changed(settings);
    // Login shows the strip only when hit point bars or the experience display are enabled;
    // otherwise a later effect may show it.
    if (settings.hpbar_enable || settings.exp_display)
        Show();
}

void xirr_status_display::settings_changed(const xirr_gauge_settings &settings)
{
    // flags_ is rebuilt from the settings, so an enemy bar switched off by an effect returns if
    // the setting enables it.
    flags_ = flags_from(settings);
    relayout();
    refresh();
}

void xirr_status_display::reset()
{
    values_.reset();
    playing_ = 0;
    Hide();
}

void xirr_status_display::compute_layout(int)
{
    painter_.layout(bitmap().GetWidth(), bitmap().GetHeight(), flags_, font_);
}

void xirr_status_display::render(xirr_bitmap &bitmap)
{
    // The bitmap is cleared and framed before the painter draws the gauges on top.
    bitmap.Clear({0, 0, 0});
    draw_border(all_sides);
    painter_.paint(bitmap, values_, flags_, font_);
}

void xirr_status_display::OnMouse(wxMouseEvent &event)
{
    const char *tip = painter_.tooltip_at(event.GetX(), event.GetY(), flags_);
    if (!tip)
        UnsetToolTip();
    else if (!GetToolTip() || GetToolTipText() != tip)
        SetToolTip(tip);
    // A left click that focus_input accepts is consumed; any other event is skipped on to the
    // parent handlers.
    if (event.LeftDown() && callbacks_ && callbacks_->focus_input())
        return;
    event.Skip();
}
