/*
 * Gets a finished xirr_bitmap onto the screen by one of two paths. xirr_bitmap_to_wx copies its
 * RGBA bytes into a 32-bit toolkit bitmap, and xirr_screen_painter uses that bitmap only when the
 * paint context has no cairo context or the picture is not usable. Otherwise the painter keeps one
 * ARGB32 cairo image surface, which convert fills through xirr_bitmap_to_argb32 and paint fills a
 * rectangle from. The surface and its opacity flag carry over between calls, and paint converts
 * again only when the picture changed or the surface no longer matches its size.
 */
#include "gfx/xirr_bitmap_to_wx.h"

#include <cairo.h>

#include <cstring>

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/rawbmp.h>

#include "foundation/debug_log.h"
#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_bitmap_argb.h"

int xirr_bitmap_to_wx(const xirr_bitmap &source, wxBitmap *target)
{
    if (!source.IsOk()) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_bitmap_to_wx(), pixel data src failed?\n");
        return 0;
    }
    const int w = source.GetWidth(), h = source.GetHeight();
    if (!target->IsOk() || target->GetWidth() != w || target->GetHeight() != h || target->GetDepth() != 32)
        target->Create(w, h, 32);
    wxAlphaPixelData data(*target);
    if (!data) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_bitmap_to_wx(), pixel data dest failed?\n");
        return 0;
    }
    using format = wxAlphaPixelFormat;
    // When the toolkit's alpha format stores four bytes a pixel in the source's own R, G, B, A
    // order, a row is one memcpy; otherwise the bytes are placed channel by channel. The choice is
    // made at compile time.
    constexpr bool same_layout = format::SizePixel == 4 && format::RED == 0 && format::GREEN == 1 &&
                                 format::BLUE == 2 && format::ALPHA == 3;
    wxAlphaPixelData::Iterator row_start(data);
    for (int y = 0; y < h; y++) {
        const uint8_t *from = source.GetRow(y);
        if constexpr (same_layout) {
            std::memcpy(row_start.m_ptr, from, static_cast<size_t>(w) * 4);
        } else {
            wxAlphaPixelData::Iterator p = row_start;
            for (int x = 0; x < w; x++, ++p, from += 4) {
                p.Red() = from[0];
                p.Green() = from[1];
                p.Blue() = from[2];
                p.Alpha() = from[3];
            }
        }
        // OffsetY steps by the pixel data's own row stride, so rows of the target may be wider
        // than w * 4 bytes; only the first w * 4 bytes of each are written.
        row_start.OffsetY(data, 1);
    }
    return 1;
}

xirr_screen_painter::~xirr_screen_painter()
{
    if (surface_)
        cairo_surface_destroy(surface_);
}

int xirr_screen_painter::holds(int width, int height) const
{
    return surface_ && cairo_image_surface_get_width(surface_) == width &&
           cairo_image_surface_get_height(surface_) == height;
}

int xirr_screen_painter::convert(const xirr_bitmap &picture)
{
    const int w = picture.GetWidth(), h = picture.GetHeight();
    // A surface of another size is dropped, so after a resize a new one of the picture's size is
    // made below.
    if (surface_ && !holds(w, h)) {
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
    }
    if (!surface_)
        surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    // cairo returns an error surface rather than null when creation fails, so the status is what
    // tells; the failed surface is destroyed and surface_ cleared, so the next convert tries to
    // create one again.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_screen_painter::paint(), no %d x %d surface.\n", w, h);
        cairo_surface_destroy(surface_);
        surface_ = nullptr;
        return 0;
    }
    // Writing the pixel memory directly needs a flush before it and cairo_surface_mark_dirty after
    // it, so cairo neither holds pending drawing nor caches the old pixels.
    cairo_surface_flush(surface_);
    opaque_ = xirr_bitmap_to_argb32(picture, cairo_image_surface_get_data(surface_),
                                    cairo_image_surface_get_stride(surface_));
    cairo_surface_mark_dirty(surface_);
    return 1;
}

void xirr_screen_painter::paint(wxDC &dc, const xirr_bitmap &picture, bool changed)
{
    wxGraphicsContext *context = dc.GetGraphicsContext();
    cairo_t *cr = context ? static_cast<cairo_t *>(context->GetNativeContext()) : nullptr;
    const int w = picture.GetWidth(), h = picture.GetHeight();
    if (!cr || !picture.IsOk()) {
        // The fallback bitmap is reused only for an unchanged picture of the same size; otherwise
        // it is converted again, and when that fails nothing is drawn.
        const bool held = !changed && fallback_.IsOk() && fallback_.GetWidth() == w && fallback_.GetHeight() == h;
        if (held || xirr_bitmap_to_wx(picture, &fallback_))
            dc.DrawBitmap(fallback_, 0, 0, false);
        return;
    }
    // A missing surface or one of another size makes holds fail, so the picture is converted even
    // when changed is false; when converting fails nothing is drawn.
    if ((changed || !holds(w, h)) && !convert(picture))
        return;
    // Saving and restoring keeps this operator and source from staying on the toolkit's context
    // for its later drawing.
    cairo_save(cr);
    // An opaque picture is the same drawn over what is there or instead of
    // it; instead is a plain copy, without blending.
    cairo_set_operator(cr, opaque_ ? CAIRO_OPERATOR_SOURCE : CAIRO_OPERATOR_OVER);
    cairo_set_source_surface(cr, surface_, 0, 0);
    // The rectangle bounds the fill to the picture; with the SOURCE operator an unbounded fill
    // would also clear the context outside the surface.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}
