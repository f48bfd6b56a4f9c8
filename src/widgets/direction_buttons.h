#pragma once
// xirr_direction_buttons: the eleven walking buttons (button_bar_contents.h
// has their table). "dirs" enables or disables them all and highlights the
// ones whose way out exists; a click walks that way.

#include "widgets/button_bar.h"

class xirr_direction_buttons : public xirr_button_bar {
public:
    xirr_direction_buttons(wxWindow *parent, xirr_button_callbacks *callbacks,
                           const xirr_button_fonts &fonts);

    void set_enabled(int on);
    // The exit mask: 1 north .. 512 down.
    void set_exits(int mask);

    void button_pressed(xirr_image_button &button) override;

private:
    void layout_buttons() override;
};
