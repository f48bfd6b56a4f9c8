#pragma once
// xirr_automap_window: the automap ("main automap"), a title strip over the
// view (xirr_automap_renderer) inside a one-pixel frame, (S + 2) x (S + 23)
// for a view of side S. It stays in the animation list for good: each tick
// moves the view's slide and the frame's flash. The main window places it
// docked in its layout or inside the floating map frame. A left click on
// the title gives the keyboard focus to the command input.
// User-interface thread only.

#include "automap/automap_title.h"
#include "widgets/embedded_window.h"

#include <cstddef>

class xirr_automap_callbacks;
class xirr_automap_renderer;
class xirr_glyph_set;

class xirr_automap_window : public xirr_embedded_window {
public:
    // title_font writes the title, labels the arrows' labels (both may be
    // null and must outlive the window); the cell size starts at pitch.
    xirr_automap_window(wxWindow *parent, xirr_automap_callbacks *callbacks, const xirr_glyph_set *title_font,
                        const xirr_glyph_set *labels, int pitch);

    // --- The server's messages ---
    void map(const char *payload, size_t length);
    void walkfail(const char *payload, size_t length);
    void set_exits(int mask);
    void set_area_name(const char *payload, size_t length);
    void set_combat(int on);

    // The connection ended: no fight, no area name, an empty map.
    void reset();
    // Play began or ended, or the themes or fonts changed: everything is
    // drawn again.
    void redraw();

    // The cell size, made valid; the window takes its new size (the caller
    // lays the main window out again). Returns the size taken.
    int set_pitch(int pitch);
    int pitch() const;
    xirr_automap_renderer *renderer() const { return renderer_; }
    const xirr_automap_title &title() const { return title_; }

    void compute_layout(int bitmap_recreated) override;
    void render(xirr_bitmap &bitmap) override;
    int animation_callback(int elapsed_ms) override;

private:
    void OnMouse(wxMouseEvent &event);

    xirr_automap_callbacks *callbacks_;
    const xirr_glyph_set *title_font_;
    xirr_automap_renderer *renderer_;
    xirr_automap_title title_;

    wxDECLARE_EVENT_TABLE();
};
