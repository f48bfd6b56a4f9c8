/*
 * Binds the model to the window. Server messages and ticks go through the model, and apply turns
 * each effect into the bump callback, a new picture and a repaint, in that order, so the repaint
 * shows the new picture. render draws on demand from the stored picture, the model and the mouse
 * overlay that OnMouse keeps current.
 */
#include "automap/automap_renderer.h"

#include "automap/automap_callbacks.h"
#include "automap/automap_picture.h"
#include "foundation/xirr_random.h"

wxBEGIN_EVENT_TABLE(xirr_automap_renderer, xirr_embedded_window)
    EVT_MOUSE_EVENTS(xirr_automap_renderer::OnMouse)
wxEND_EVENT_TABLE()

xirr_automap_renderer::xirr_automap_renderer(wxWindow *parent, const wxString &name,
                                             xirr_automap_callbacks *callbacks, const xirr_glyph_set *labels)
    : xirr_embedded_window(parent, wxID_ANY, name), callbacks_(callbacks), labels_(labels)
{
    // Sizes the picture and the window before the first paint.
    set_pitch(model_.pitch());
}

void xirr_automap_renderer::apply(const xirr_automap_effect &effect)
{
    if (effect.bump)
        callbacks_->bump();
    if (effect.picture)
        draw_picture();
    if (effect.view || effect.picture)
        refresh();
}

void xirr_automap_renderer::draw_picture()
{
    xirr_automap_draw_picture(picture_, model_.grid(), model_.pitch(), callbacks_->logged_in());
}

void xirr_automap_renderer::set_exits(int mask)
{
    model_.set_exits(mask);
    if (overlay_.shown)
        refresh();
}

void xirr_automap_renderer::set_pitch(int pitch)
{
    model_.set_pitch(pitch);
    const int T = xirr_automap_picture_side(model_.pitch());
    // The bitmap is replaced only when its side changes; the picture is drawn again and the window
    // resized either way.
    if (picture_.GetWidth() != T + 1)
        picture_ = xirr_bitmap(T + 1, T + 1);
    draw_picture();
    set_size(side(), side());
    refresh();
}

void xirr_automap_renderer::animate()
{
    // The shared generator is drawn from only while animating.
    if (model_.animating())
        apply(model_.step(xirr_shared_random.random_below(4)));
}

void xirr_automap_renderer::redraw()
{
    draw_picture();
    refresh();
}

void xirr_automap_renderer::render(xirr_bitmap &bitmap)
{
    xirr_automap_draw_view(bitmap, picture_, model_, callbacks_->logged_in(), overlay_, labels_);
}

void xirr_automap_renderer::OnMouse(wxMouseEvent &event)
{
    // Skip lets other handlers see the event too.
    event.Skip();
    if (!callbacks_->logged_in()) {
        overlay_ = {};
        return;
    }
    xirr_automap_overlay now = overlay_;
    if (event.Leaving()) {
        now = {};
    } else {
        now.shown = 1;
        now.hover = xirr_automap_hover_at(event.GetX(), event.GetY(), side(), model_.pitch());
    }
    // Repaints only when visibility or the hovered arrow changed, not on every motion.
    if (now.shown != overlay_.shown || now.hover != overlay_.hover) {
        overlay_ = now;
        refresh();
    }
    if (!event.LeftDown())
        return;
    // Hover 0, the centre, gives no direction, so that click only moves the focus.
    if (const xirr_automap_direction *direction = xirr_automap_direction_at(overlay_.hover))
        callbacks_->walk(direction->command);
    callbacks_->focus_input();   // typing goes on in the command input
}
