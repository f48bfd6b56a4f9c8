#pragma once
// The borderless panel "main input window" that holds the command input
// line, two pixels in from its edges. Its frame shows only while the
// server's "input_window flash" blinks it; it hands the keyboard on to the
// input line whenever it gets it. User-interface thread only.

#include "widgets/embedded_window.h"

class xirr_input_panel : public xirr_embedded_window {
public:
    static constexpr int inset = 2;

    explicit xirr_input_panel(wxWindow *parent);

    // The window the panel keeps inside its frame (the input line).
    void set_content(wxWindow *content);

    void compute_layout(int bitmap_recreated) override;
    void render(xirr_bitmap &bitmap) override;
    int animation_callback(int elapsed_ms) override;

private:
    wxWindow *content_ = nullptr;
};
