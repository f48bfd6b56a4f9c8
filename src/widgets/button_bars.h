#pragma once
// The main window's three button bars beside the text: function keys, hint
// buttons and direction buttons, with what each connection event does to
// them. (The popup bar belongs to the popup windows.)

#include "widgets/direction_buttons.h"
#include "widgets/fkey_manager.h"
#include "widgets/hint_buttons.h"

// The shared status and small button fonts, as every bar draws with them.
xirr_button_fonts xirr_shared_button_fonts();

struct xirr_button_bars {
    // The buttons draw with the shared status and small button fonts.
    xirr_button_bars(wxWindow *parent, xirr_button_callbacks *callbacks);

    // A new connection: the hint buttons are cleared.
    void connected();
    // Play began: the function keys become active.
    void logged_in();
    // The connection ended: function keys inactive, "Connect" and "Quit"
    // on the hint bar, direction buttons disabled.
    void disconnected();
    // The button theme or the button fonts changed.
    void refresh_theme();

    xirr_fkey_manager fkeys;
    xirr_hint_buttons hints;
    xirr_direction_buttons directions;
};
