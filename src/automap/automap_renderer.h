#pragma once
// xirr_automap_renderer: the automap's view, a child of the automap window.
// It holds the model (grid, slide, queue), the terrain picture drawn once
// per decode, and the mouse overlay; each animation tick only copies the
// picture at the slide's offset. A left click on an arrow walks that way.
// User-interface thread only.

#include "automap/automap_model.h"
#include "automap/automap_view.h"
#include "gfx/xirr_bitmap.h"
#include "widgets/embedded_window.h"

#include <cstddef>

class xirr_automap_callbacks;
class xirr_glyph_set;

class xirr_automap_renderer : public xirr_embedded_window {
public:
    // labels draws the arrows' labels (may be null; must outlive the window).
    xirr_automap_renderer(wxWindow *parent, const wxString &name, xirr_automap_callbacks *callbacks,
                          const xirr_glyph_set *labels);

    void map(const char *payload, size_t length) { apply(model_.receive_map(payload, length)); }
    void walkfail(const char *payload, size_t length) { apply(model_.walkfail(payload, length)); }
    void set_exits(int mask);
    void clear() { apply(model_.clear()); }
    // The cell size (made valid): a new picture and a window of the new side.
    void set_pitch(int pitch);
    // One 20 ms tick of the slide.
    void animate();
    // The login state or the themes changed: the picture is drawn again.
    void redraw();

    const xirr_automap_model &model() const { return model_; }
    int side() const { return xirr_automap_view_side(model_.pitch()); }

    void compute_layout(int) override {}
    void render(xirr_bitmap &bitmap) override;

private:
    void apply(const xirr_automap_effect &effect);
    void draw_picture();
    void OnMouse(wxMouseEvent &event);

    xirr_automap_callbacks *callbacks_;
    const xirr_glyph_set *labels_;
    xirr_automap_model model_;
    xirr_bitmap picture_;
    xirr_automap_overlay overlay_;

    wxDECLARE_EVENT_TABLE();
};
