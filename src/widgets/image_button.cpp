/*
 * Draws a button from pictures prepared ahead of time. regenerate renders one bitmap per picture
 * id from the look and the current button theme, and render copies the one that current_picture
 * picks from state_ and hover_, adding a blinking frame while the flash counter is positive.
 * set_look redraws only on a real change and also updates the accessible name. Mouse events move
 * between up, down and hover, and press flips a toggle or pushes any other button down before
 * telling the listener.
 */
#include "widgets/image_button.h"

#include "display/themes.h"
#include "widgets/accessible_text.h"

wxBEGIN_EVENT_TABLE(xirr_image_button, xirr_embedded_window)
    EVT_MOUSE_EVENTS(xirr_image_button::OnMouse)
wxEND_EVENT_TABLE()

namespace {

// Compares label, highlight, toggle, key and active; a match lets set_look skip regenerating and
// the accessible name.
bool same_look(const xirr_button_look &a, const xirr_button_look &b)
{
    return a.label == b.label && a.highlighted == b.highlighted && a.toggle == b.toggle &&
           a.key == b.key && a.active == b.active;
}

}  // namespace

xirr_image_button::xirr_image_button(wxWindow *parent, xirr_button_listener *listener,
                                     const xirr_button_fonts &fonts, int index, int toggle)
    : xirr_embedded_window(parent, wxID_ANY, "image button"), listener_(listener), fonts_(fonts),
      index_(index)
{
    look_.toggle = toggle;
    Hide();
    regenerate();
}

void xirr_image_button::set_look(const xirr_button_look &look)
{
    if (same_look(look, look_))
        return;
    look_ = look;
    regenerate();
    // A key of 5 gives the accessible name "F5 " followed by the label; a key of 0 or less gives
    // the label alone.
    const std::string key = look_.key > 0 ? "F" + std::to_string(look_.key) + " " : "";
    xirr_set_accessible_button(this, (key + look_.label).c_str());
}

void xirr_image_button::set_state(state_id state)
{
    if (state == state_)
        return;
    state_ = state;
    refresh();
}

void xirr_image_button::regenerate()
{
    // The pictures take the current bitmap's size, so compute_layout must remake them whenever the
    // bitmap is recreated.
    const int w = bitmap().GetWidth();
    const int h = bitmap().GetHeight();
    for (int i = 0; i < XIRR_PICTURE_COUNT; i++) {
        pictures_[i] = xirr_bitmap(w, h);
        xirr_draw_button_picture(pictures_[i], static_cast<xirr_button_picture_id>(i), look_,
                                 xirr_current_themes.button(), fonts_);
    }
    refresh();
}

void xirr_image_button::compute_layout(int bitmap_recreated)
{
    if (bitmap_recreated)
        regenerate();
}

xirr_button_picture_id xirr_image_button::current_picture() const
{
    switch (state_) {
    case down:
        return hover_ ? XIRR_PICTURE_DOWN_HOVER : XIRR_PICTURE_DOWN;
    case disabled:
        return XIRR_PICTURE_DISABLED;
    default:
        return hover_ ? XIRR_PICTURE_UP_HOVER : XIRR_PICTURE_UP;
    }
}

void xirr_image_button::render(xirr_bitmap &bitmap)
{
    bitmap.DrawBitmapIgnoreAlpha(pictures_[current_picture()], 0, 0);
    const int counter = flash_counter();
    // Odd counts draw a white frame and even counts the default-constructed colour, so the frame
    // blinks as the counter steps.
    if (counter > 0)
        xirr_draw_cut_corner_frame(bitmap, counter % 2 ? xirr_rgb{255, 255, 255} : xirr_rgb{});
}

void xirr_image_button::press()
{
    if (look_.toggle)
        state_ = state_ == down ? up : down;
    else
        state_ = down;
    refresh();
    if (listener_)
        listener_->button_pressed(*this);
}

void xirr_image_button::OnMouse(wxMouseEvent &event)
{
    // A disabled button ignores hover and clicks; Skip still lets the event propagate.
    if (state_ == disabled) {
        event.Skip();
        return;
    }
    const state_id old_state = state_;
    const int old_hover = hover_;
    if (event.Entering()) {
        hover_ = 1;
    } else if (event.Leaving()) {
        hover_ = 0;
        if (!look_.toggle)
            state_ = up;
    } else if (event.LeftDown() || (look_.toggle && event.ButtonDown())) {
        press();
        return;
    } else if (event.LeftUp() && !look_.toggle) {
        state_ = up;
    }
    if (state_ != old_state || hover_ != old_hover)
        refresh();
    event.Skip();
}
