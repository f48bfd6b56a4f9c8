/*
 * Holds the last sky state and a star field drawn once at construction. It repaints through
 * xirr_paint_sky when a new state arrives or the embedded bitmap is recreated.
 */
#include "widgets/sky_display.h"

xirr_sky_display::xirr_sky_display(wxWindow *parent, xirr_random &random)
    : xirr_embedded_window(parent, wxID_ANY, "sky display"), stars_(random)
{
    SetToolTip("The current view of the sky is displayed here.");
}

void xirr_sky_display::set_state(const xirr_sky_state &state)
{
    state_ = state;
    SetToolTip(xirr_sky_tooltip(state_));
    refresh();
}

void xirr_sky_display::compute_layout(int bitmap_recreated)
{
    if (bitmap_recreated)
        refresh();
}

void xirr_sky_display::render(xirr_bitmap &bitmap)
{
    xirr_paint_sky(bitmap, state_, stars_);
}
