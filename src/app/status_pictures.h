#pragma once
// The status bar's pictures -- five state icons and the padlock -- decoded
// once from the built-in PNG files and shared for the life of the window.
// A picture that fails to decode stays empty and is simply not drawn.

#include "gfx/xirr_bitmap.h"
#include "widgets/status_bar_painter.h"

class xirr_status_picture_set {
public:
    // Decodes every picture (logging each failure).
    xirr_status_picture_set();

    // Pointers into this set, for the status bar.
    xirr_status_pictures pictures() const;

private:
    xirr_bitmap icons_[xirr_status_icon_count];
    xirr_bitmap padlock_;
};
