/*
 * Keeps the server-set hint buttons in step with their slot record. Each change to the slots (a
 * tag, a clear, a disconnect) is followed by show_slots, which copies every slot's label,
 * highlight and enabled flag to its button and then lays the bar out again. Buttons whose computed
 * row is negative are hidden. A press plays the click and runs the slot's command, if it has one.
 */
#include "widgets/hint_buttons.h"

xirr_hint_buttons::xirr_hint_buttons(wxWindow *parent, xirr_button_callbacks *callbacks,
                                     const xirr_button_fonts &fonts)
    : xirr_button_bar(parent, callbacks, fonts)
{
    for (int i = 0; i < XIRR_HINT_BUTTON_COUNT; i++)
        add_button();
    show_slots();
}

void xirr_hint_buttons::setup_button(int number, const char *name, const char *payload, size_t length)
{
    // The buttons are redrawn and laid out only when apply_tag reports that the tag changed
    // something.
    if (slots_.apply_tag(number, name, payload, length))
        show_slots();
}

void xirr_hint_buttons::clear_all()
{
    slots_.clear_all();
    show_slots();
}

void xirr_hint_buttons::show_disconnected()
{
    slots_.show_disconnected();
    show_slots();
}

void xirr_hint_buttons::show_slots()
{
    for (int i = 0; i < XIRR_HINT_BUTTON_COUNT; i++) {
        const xirr_hint_slot &slot = slots_.slot(i);
        xirr_image_button &b = button(i);
        xirr_button_look look;
        look.label = slot.label;
        look.highlighted = slot.highlighted;
        b.set_look(look);
        b.set_state(slot.enabled ? xirr_image_button::up : xirr_image_button::disabled);
    }
    layout_buttons();
}

void xirr_hint_buttons::layout_buttons()
{
    int y[XIRR_HINT_BUTTON_COUNT];
    // xirr_hint_bar_positions fills one row per button from slots_ and the bar's top y_. A
    // negative row means that button is not shown.
    xirr_hint_bar_positions(slots_, y_, y);
    for (int i = 0; i < XIRR_HINT_BUTTON_COUNT; i++) {
        if (y[i] < 0)
            hide_button(i);
        else
            place_button(i, x_, y[i], XIRR_HINT_BUTTON_WIDTH, XIRR_HINT_BUTTON_HEIGHT);
    }
}

void xirr_hint_buttons::button_pressed(xirr_image_button &button)
{
    callbacks_->click_sound();
    const xirr_hint_slot &slot = slots_.slot(button.index());
    if (!slot.command.empty())
        callbacks_->run_button_command(slot.command.c_str(), 1);
}
