#pragma once
// xirr_fkey_manager: the row of eight function-key buttons. Each shows its
// key name and the text the server gave it ("bf1" .. "bf8"); while playing
// the keys are active and a click sends "f01" .. "f08".

#include "widgets/button_bar.h"

#include <cstddef>

class xirr_fkey_manager : public xirr_button_bar {
public:
    xirr_fkey_manager(wxWindow *parent, xirr_button_callbacks *callbacks, const xirr_button_fonts &fonts);

    void setup_button(int number, const char *payload, size_t length);
    // Play began (1) or the connection ended (0).
    void set_active(int active);

    void button_pressed(xirr_image_button &button) override;

private:
    void layout_buttons() override;
};
