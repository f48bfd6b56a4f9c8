/*
 * Forwards the server's map, walkfail and exit messages to the renderer, while keeping the title's
 * area name and combat flag itself and refreshing the strip after each change. The renderer is a
 * child window placed below the title, so render paints only the title and frame. Each animation
 * tick advances the renderer's animation and the frame's flash.
 */
#include "automap/automap_window.h"

#include "automap/automap_callbacks.h"
#include "automap/automap_renderer.h"
#include "display/themes.h"

wxBEGIN_EVENT_TABLE(xirr_automap_window, xirr_embedded_window)
    EVT_MOUSE_EVENTS(xirr_automap_window::OnMouse)
wxEND_EVENT_TABLE()

xirr_automap_window::xirr_automap_window(wxWindow *parent, xirr_automap_callbacks *callbacks,
                                         const xirr_glyph_set *title_font, const xirr_glyph_set *labels,
                                         int pitch)
    : xirr_embedded_window(parent, wxID_ANY, "main automap"), callbacks_(callbacks), title_font_(title_font)
{
    // Must exist before set_pitch runs, because set_pitch asks the renderer for the view side that
    // sizes this window.
    renderer_ = new xirr_automap_renderer(this, "main automap renderer", callbacks, labels);
    set_pitch(pitch);
    xirr_display_animations.add(this);
}

void xirr_automap_window::map(const char *payload, size_t length)
{
    renderer_->map(payload, length);
}

void xirr_automap_window::walkfail(const char *payload, size_t length)
{
    renderer_->walkfail(payload, length);
}

void xirr_automap_window::set_exits(int mask)
{
    renderer_->set_exits(mask);
}

void xirr_automap_window::set_area_name(const char *payload, size_t length)
{
    title_.set_area(payload, length);
    refresh();
}

void xirr_automap_window::set_combat(int on)
{
    title_.combat = on != 0;
    refresh();
}

void xirr_automap_window::reset()
{
    title_.combat = 0;
    title_.set_area("", 0);
    renderer_->clear();
    refresh();
}

void xirr_automap_window::redraw()
{
    renderer_->redraw();
    refresh();
}

int xirr_automap_window::set_pitch(int pitch)
{
    renderer_->set_pitch(pitch);
    const int S = renderer_->side();
    set_size(xirr_automap_window_width(S), xirr_automap_window_height(S));
    // The view sits one pixel in from the left frame edge, directly below the title strip, at S x
    // S.
    renderer_->set_position_and_size(1, XIRR_AUTOMAP_TITLE_HEIGHT, S, S);
    refresh();
    // Returns the pitch the renderer kept, which can differ from the requested one.
    return renderer_->model().pitch();
}

int xirr_automap_window::pitch() const
{
    return renderer_->model().pitch();
}

// Nothing to lay out here, because set_pitch already places the renderer.
void xirr_automap_window::compute_layout(int) {}

void xirr_automap_window::render(xirr_bitmap &bitmap)
{
    xirr_rgb frame = xirr_current_themes.button().slot[XIRR_SLOT_MAP_FRAME];
    // While a flash runs, the frame colour follows the counter's parity: odd counts are white and
    // even counts are black. At zero the frame keeps the theme's colour.
    if (flash_counter() > 0)
        frame = flash_counter() % 2 ? xirr_rgb{255, 255, 255} : xirr_rgb{0, 0, 0};
    xirr_automap_draw_title(bitmap, title_, callbacks_->logged_in(), frame, title_font_);
}

int xirr_automap_window::animation_callback(int elapsed_ms)
{
    renderer_->animate();
    flash_step(elapsed_ms);
    return 1;
}

void xirr_automap_window::OnMouse(wxMouseEvent &event)
{
    // A left press on the title is consumed only when focus_input reports success. Every other
    // mouse event, and a press whose focus change failed, goes on through Skip.
    if (event.LeftDown() && event.GetY() < XIRR_AUTOMAP_TITLE_HEIGHT && callbacks_->focus_input())
        return;
    event.Skip();
}
