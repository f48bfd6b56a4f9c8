/*
 * Holds a bar's buttons in creation order and applies bar-wide changes to each. set_visible and
 * set_position_and_size store the new state, then call the subclass's layout_buttons, which places
 * buttons through place_button and hide_button.
 */
#include "widgets/button_bar.h"

xirr_button_bar::xirr_button_bar(wxWindow *parent, xirr_button_callbacks *callbacks,
                                 const xirr_button_fonts &fonts)
    : callbacks_(callbacks), parent_(parent), fonts_(fonts)
{
}

xirr_image_button &xirr_button_bar::add_button(int toggle)
{
    // The new button's index is the count before it is added, so indices run 0, 1, 2 in creation
    // order.
    buttons_.push_back(new xirr_image_button(parent_, this, fonts_, button_count(), toggle));
    return *buttons_.back();
}

void xirr_button_bar::set_visible(int visible)
{
    visible_ = visible != 0;
    layout_buttons();
}

void xirr_button_bar::set_position_and_size(int x, int y, int width, int height)
{
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    layout_buttons();
}

void xirr_button_bar::place_button(int index, int x, int y, int width, int height)
{
    xirr_image_button &b = *buttons_[index];
    b.set_position_and_size(x, y, width, height);
    b.Show(visible_ != 0);
}

void xirr_button_bar::hide_button(int index)
{
    buttons_[index]->Hide();
}

void xirr_button_bar::refresh_theme()
{
    for (xirr_image_button *b : buttons_)
        b->regenerate();
}

void xirr_button_bar::flash()
{
    for (xirr_image_button *b : buttons_)
        b->start_flash();
}

void xirr_button_bar::remove_all_buttons()
{
    // Destroy hands each window to the toolkit for deletion; the vector only held pointers, so it
    // is emptied without deleting them.
    for (xirr_image_button *b : buttons_)
        b->Destroy();
    buttons_.clear();
}
