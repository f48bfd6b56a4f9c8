#pragma once
// xirr_button_bar: the base of the bars of image buttons beside the text
// (function keys, hint buttons, direction buttons, popup buttons). A bar is
// not a window: its buttons are children of the main window, placed inside
// the rectangle the main window's layout gives the bar. The bar shows or
// hides all its buttons, lays them out in its rectangle, has them redraw for
// a new theme or font, and flashes them. User-interface thread only.

#include "widgets/image_button.h"

#include <vector>

class wxWindow;

// What a bar's buttons do in the main window.
class xirr_button_callbacks {
public:
    // A button's command, as if typed with echo. server_defined is 1 for
    // commands the server chose (hint buttons): those never run the client's
    // commands that name a file.
    virtual void run_button_command(const char *command, int server_defined) = 0;
    // A function key pressed ("f01" .. "f08"): sent without echo while
    // playing.
    virtual void function_key(const char *command) = 0;
    // The click every press makes.
    virtual void click_sound() = 0;

protected:
    ~xirr_button_callbacks() = default;
};

class xirr_button_bar : public xirr_button_listener {
public:
    xirr_button_bar(wxWindow *parent, xirr_button_callbacks *callbacks, const xirr_button_fonts &fonts);
    virtual ~xirr_button_bar() = default;
    xirr_button_bar(const xirr_button_bar &) = delete;
    xirr_button_bar &operator=(const xirr_button_bar &) = delete;

    // Shows or hides the bar; a bar shows only the buttons its layout places.
    void set_visible(int visible);
    int visible() const { return visible_; }
    // The bar's rectangle in the parent window; its buttons are laid out
    // again in it.
    void set_position_and_size(int x, int y, int width, int height);
    // Every button makes its pictures again (new theme or fonts).
    void refresh_theme();
    // Every button flashes its frame.
    void flash();

    int button_count() const { return static_cast<int>(buttons_.size()); }
    xirr_image_button &button(int index) { return *buttons_[index]; }

protected:
    // Adds a button with the bar's fonts; returns it.
    xirr_image_button &add_button(int toggle = 0);
    // Places (and shows while the bar is visible) button index, or hides it.
    void place_button(int index, int x, int y, int width, int height);
    void hide_button(int index);
    // Destroys every button (a bar whose buttons come and go).
    void remove_all_buttons();
    // Places every button inside x_, y_, width_, height_.
    virtual void layout_buttons() = 0;

    xirr_button_callbacks *callbacks_;
    int x_ = 0, y_ = 0, width_ = 10, height_ = 10;

private:
    wxWindow *parent_;
    xirr_button_fonts fonts_;
    std::vector<xirr_image_button *> buttons_;   // children of parent_, which deletes them
    int visible_ = 1;
};
