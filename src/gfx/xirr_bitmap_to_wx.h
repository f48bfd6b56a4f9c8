#pragma once
// A finished xirr_bitmap on its way to the screen: the copy into a toolkit
// bitmap, and the painting of a window's picture.

#include <wx/bitmap.h>

class xirr_bitmap;
class wxDC;
struct _cairo_surface;

// Copies every pixel of source, alpha included, into *target, first
// (re)creating *target as a 32-bit bitmap of source's size when its size or
// depth differs, so a window that paints every frame reuses one target.
// Returns 1, or 0 after logging when source is empty or the target's pixel
// data cannot be reached (target then keeps its old content).
int xirr_bitmap_to_wx(const xirr_bitmap &source, wxBitmap *target);

// Paints a window's picture at (0, 0) of its paint context. GTK draws a
// toolkit bitmap by converting its pixels into a new cairo surface on every
// draw (an allocation of the window's size and its page faults, every
// frame); this keeps one surface per window and converts into it, with
// GDK's premultiplication, so the screen shows the same pixels. Paints
// through a toolkit bitmap when the context has no cairo context.
class xirr_screen_painter {
public:
    xirr_screen_painter() = default;
    ~xirr_screen_painter();
    xirr_screen_painter(const xirr_screen_painter &) = delete;
    xirr_screen_painter &operator=(const xirr_screen_painter &) = delete;

    // changed false: picture is the one painted last time, so the surface
    // (or bitmap) converted then is shown again without converting it anew,
    // as long as it is there and of the picture's size.
    void paint(wxDC &dc, const xirr_bitmap &picture, bool changed = true);

private:
    int holds(int width, int height) const;
    int convert(const xirr_bitmap &picture);   // into surface_; 0 after logging when there is none

    _cairo_surface *surface_ = nullptr;   // ARGB32 of the last picture's size
    bool opaque_ = false;                  // every pixel of surface_ is opaque
    wxBitmap fallback_;
};
