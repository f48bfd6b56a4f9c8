/*
 * Decodes the built-in PNG images into bitmaps once, in the constructor, and hands out pointers to
 * them. The icons come from consecutive image numbers starting at XIRR_IMAGE_ICON_UNARMED,
 * followed by the padlock. pictures() points into the set's own members, so its pointers stay
 * valid only while the set lives where it is.
 */
#include "app/status_pictures.h"

#include "app/builtin_images.h"
#include "foundation/debug_log.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <utility>

namespace {

// A bitmap without pixels: what moving leaves behind.
xirr_bitmap empty_bitmap()
{
    xirr_bitmap source;
    xirr_bitmap taken(std::move(source));
    return source;
}

// The built-in PNG image as a bitmap with straight alpha (opaque when the
// file has none); an empty bitmap when it cannot be decoded.
xirr_bitmap decode(int image)
{
    const unsigned char *data = nullptr;
    size_t size = 0;
    if (xirr_builtin_image_png(image, &data, &size)) {
        wxMemoryInputStream stream(data, size);
        wxImage decoded(stream, wxBITMAP_TYPE_PNG);
        if (decoded.IsOk()) {
            const int w = decoded.GetWidth(), h = decoded.GetHeight();
            xirr_bitmap bitmap(w, h);
            const unsigned char *rgb = decoded.GetData();
            const unsigned char *alpha = decoded.HasAlpha() ? decoded.GetAlpha() : nullptr;
            // The rows are skipped when the new bitmap is not OK, and that bitmap is returned as
            // it is. Otherwise each pixel becomes four bytes: red, green, blue, alpha.
            for (int y = 0; bitmap.IsOk() && y < h; ++y) {
                uint8_t *row = bitmap.GetRow(y);
                for (int x = 0; x < w; ++x) {
                    // Index into wxImage's packed arrays, three bytes per pixel for colour and one
                    // for alpha. For example, pixel (2, 1) of a 4-wide image is i = 6, with RGB
                    // bytes 18..20.
                    const size_t i = (size_t)y * w + x;
                    row[4 * x] = rgb[3 * i];
                    row[4 * x + 1] = rgb[3 * i + 1];
                    row[4 * x + 2] = rgb[3 * i + 2];
                    row[4 * x + 3] = alpha ? alpha[i] : 255;
                }
            }
            return bitmap;
        }
    }
    if (xirr_debug_level > 0)
        xirr_debug_printf("Error in xirr_status_picture_set() - unable to decode built-in image %d.\n", image);
    return empty_bitmap();
}

}  // namespace

xirr_status_picture_set::xirr_status_picture_set()
{
    for (int i = 0; i < xirr_status_icon_count; ++i)
        icons_[i] = decode(XIRR_IMAGE_ICON_UNARMED + i);
    padlock_ = decode(XIRR_IMAGE_PADLOCK);
}

xirr_status_pictures xirr_status_picture_set::pictures() const
{
    xirr_status_pictures p;
    for (int i = 0; i < xirr_status_icon_count; ++i)
        p.icons[i] = &icons_[i];
    p.padlock = &padlock_;
    return p;
}
