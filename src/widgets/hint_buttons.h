#pragma once
// xirr_hint_buttons: the column of twelve buttons whose labels and commands
// the server sets ("b1" .. "b12", "bclear"). Cleared buttons are hidden and
// the shown ones close up (button_bar_contents.h). A click runs the
// button's command as a server-defined command.

#include "widgets/button_bar.h"
#include "widgets/button_bar_contents.h"

class xirr_hint_buttons : public xirr_button_bar {
public:
    xirr_hint_buttons(wxWindow *parent, xirr_button_callbacks *callbacks, const xirr_button_fonts &fonts);

    // The tags; each lays the bar out again.
    void setup_button(int number, const char *name, const char *payload, size_t length);
    void clear_all();
    // The connection ended: "Connect" and "Quit" only.
    void show_disconnected();

    const xirr_hint_button_slots &slots() const { return slots_; }

    void button_pressed(xirr_image_button &button) override;

private:
    void layout_buttons() override;
    void show_slots();

    xirr_hint_button_slots slots_;
};
