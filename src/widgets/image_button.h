#pragma once
// xirr_image_button: a custom-drawn button ("image button") that keeps one
// picture per state, made from the current button theme whenever its look,
// its size or the theme changes, so a paint is a copy. A press plays the
// click and tells the owner; a toggle button flips between up and down on
// each press, any other springs back on release. While the border flash
// runs a cut-corner frame blinks over the picture. User-interface thread
// only.

#include "widgets/button_picture.h"
#include "widgets/embedded_window.h"

class xirr_image_button;

// The owner of a button: told of every press of an enabled button.
class xirr_button_listener {
public:
    virtual void button_pressed(xirr_image_button &button) = 0;

protected:
    ~xirr_button_listener() = default;
};

class xirr_image_button : public xirr_embedded_window {
public:
    enum state_id { up = 0, down = 1, disabled = 2 };

    // Created hidden. fonts must outlive the button; index is the owner's
    // number for it.
    xirr_image_button(wxWindow *parent, xirr_button_listener *listener, const xirr_button_fonts &fonts,
                      int index, int toggle = 0);

    int index() const { return index_; }
    const xirr_button_look &look() const { return look_; }
    int state() const { return state_; }

    // A new label, highlight or activity: the pictures are made again (only
    // when something changed).
    void set_look(const xirr_button_look &look);
    void set_state(state_id state);
    // The button theme or the fonts changed.
    void regenerate();

    void compute_layout(int bitmap_recreated) override;
    void render(xirr_bitmap &bitmap) override;
    int animation_callback(int elapsed_ms) override { return flash_step(elapsed_ms); }

    // The picture the button shows now, for tests.
    xirr_button_picture_id current_picture() const;

private:
    void OnMouse(wxMouseEvent &event);
    void press();

    xirr_button_listener *listener_;
    xirr_button_fonts fonts_;
    const int index_;
    xirr_button_look look_;
    state_id state_ = up;
    int hover_ = 0;
    xirr_bitmap pictures_[XIRR_PICTURE_COUNT];

    wxDECLARE_EVENT_TABLE();
};
