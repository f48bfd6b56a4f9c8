#pragma once
// xirr_sky_display: the sky strip inside the status bar. It keeps the last
// "skystate" and the stars (drawn from the shared generator when it is
// made) and draws them with xirr_paint_sky; its tooltip tells what can be
// seen of the sky. It changes only when a state arrives or it is resized.
// User-interface thread only.

#include "widgets/embedded_window.h"
#include "widgets/sky_painter.h"
#include "widgets/status_messages.h"

class xirr_sky_display : public xirr_embedded_window {
public:
    // The stars are drawn from random.
    xirr_sky_display(wxWindow *parent, xirr_random &random);

    // A new state: the tooltip follows and the strip is redrawn.
    void set_state(const xirr_sky_state &state);
    const xirr_sky_state &state() const { return state_; }

    void compute_layout(int bitmap_recreated) override;
    void render(xirr_bitmap &bitmap) override;

private:
    xirr_sky_state state_;
    xirr_star_field stars_;
};
