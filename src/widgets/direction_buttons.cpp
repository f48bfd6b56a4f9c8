/*
 * Makes one image button per direction-table entry, labelled from the table and disabled until
 * set_enabled(1). Each button is placed at its table offset inside the bar, and a click sends the
 * walking word from the table row of the button's index, after a click sound.
 */
#include "widgets/direction_buttons.h"

#include "widgets/button_bar_contents.h"

xirr_direction_buttons::xirr_direction_buttons(wxWindow *parent, xirr_button_callbacks *callbacks,
                                               const xirr_button_fonts &fonts)
    : xirr_button_bar(parent, callbacks, fonts)
{
    for (int i = 0; i < XIRR_DIRECTION_BUTTON_COUNT; i++) {
        xirr_button_look look;
        look.label = xirr_direction_table[i].label;
        xirr_image_button &b = add_button();
        b.set_look(look);
        b.set_state(xirr_image_button::disabled);
    }
}

void xirr_direction_buttons::set_enabled(int on)
{
    for (int i = 0; i < button_count(); i++)
        button(i).set_state(on ? xirr_image_button::up : xirr_image_button::disabled);
}

void xirr_direction_buttons::set_exits(int mask)
{
    for (int i = 0; i < button_count(); i++) {
        // Only the highlight is recomputed from the mask; the label and the other look fields stay
        // as they were.
        xirr_button_look look = button(i).look();
        look.highlighted = xirr_direction_highlighted(i, mask);
        button(i).set_look(look);
    }
}

void xirr_direction_buttons::layout_buttons()
{
    for (int i = 0; i < button_count(); i++) {
        const xirr_direction_entry &d = xirr_direction_table[i];
        // x_ and y_ are the bar's origin; the table gives each button's offset and size within it.
        place_button(i, x_ + d.x, y_ + d.y, d.width, d.height);
    }
}

void xirr_direction_buttons::button_pressed(xirr_image_button &button)
{
    callbacks_->click_sound();
    callbacks_->run_button_command(xirr_direction_table[button.index()].command, 0);
}
