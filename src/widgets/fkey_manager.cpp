/*
 * Creates eight function-key buttons numbered 1..8 with empty labels, and sets one key's label
 * from a "bf" tag. It switches all keys live or not at once, lays them out as a row of squares,
 * and reports a click as "f01".."f08" after a click sound.
 */
#include "widgets/fkey_manager.h"

#include "widgets/button_bar_contents.h"

#include <algorithm>
#include <cstdio>
#include <string>

xirr_fkey_manager::xirr_fkey_manager(wxWindow *parent, xirr_button_callbacks *callbacks,
                                     const xirr_button_fonts &fonts)
    : xirr_button_bar(parent, callbacks, fonts)
{
    for (int i = 0; i < XIRR_FKEY_BUTTON_COUNT; i++) {
        xirr_button_look look;
        look.key = i + 1;
        add_button().set_look(look);
    }
}

void xirr_fkey_manager::setup_button(int number, const char *payload, size_t length)
{
    std::string text;
    // A 0 return covers the rejected numbers, so number - 1 is a valid button index afterwards.
    if (!xirr_fkey_text_from_tag(number, payload, length, &text))
        return;
    xirr_image_button &b = button(number - 1);
    xirr_button_look look = b.look();
    look.label = text;
    b.set_look(look);
}

void xirr_fkey_manager::set_active(int active)
{
    for (int i = 0; i < button_count(); i++) {
        xirr_button_look look = button(i).look();
        look.active = active != 0;
        button(i).set_look(look);
    }
}

void xirr_fkey_manager::layout_buttons()
{
    constexpr int gap = 3;
    // The buttons are squares of height - 5 (at least 1), three pixels apart: height 40 gives side
    // 35 and x offsets 3, 41 and 79.
    const int side = std::max(1, height_ - 5);
    for (int i = 0; i < button_count(); i++)
        place_button(i, x_ + gap + i * (side + gap), y_ + gap, side, side);
}

void xirr_fkey_manager::button_pressed(xirr_image_button &button)
{
    callbacks_->click_sound();
    char command[8];
    std::snprintf(command, sizeof command, "f%02d", button.look().key);
    callbacks_->function_key(command);
}
