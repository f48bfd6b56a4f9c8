/*
 * A toolkit font that also holds a glyph set. Every change of the font made through this class
 * ends in render_glyphs, which empties all slots, then draws each code from 32 to 126 with the
 * toolkit into a memory bitmap and copies one channel into that glyph's coverage mask.
 * SetPointSize and copy_font return early when nothing would change, so repeating the same font
 * costs no rendering.
 */
#include "gfx/xirr_glyph_font.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "foundation/debug_log.h"

xirr_glyph_font::xirr_glyph_font(int point_size, wxFontFamily family, wxFontStyle style,
                                 wxFontWeight weight, bool underlined, const wxString &face_name,
                                 wxFontEncoding encoding)
    : wxFont(point_size, family, style, weight, underlined, face_name, encoding)
{
    render_glyphs();
}

void xirr_glyph_font::SetPointSize(int point_size)
{
    // The same size renders nothing again, sparing 95 glyph renderings.
    if (point_size == GetPointSize())
        return;
    wxFont::SetPointSize(point_size);
    render_glyphs();
}

std::string xirr_glyph_font::description() const
{
    return std::string(GetNativeFontInfoDesc().utf8_str());
}

void xirr_glyph_font::copy_font(const wxFont &other)
{
    if (!other.IsOk()) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in xirr_glyph_font::copy_font(), the other font is not usable.\n");
        return;
    }
    // Every login applies the character's fonts, mostly the ones in use.
    if (GetNativeFontInfoDesc() == other.GetNativeFontInfoDesc())
        return;
    SetFamily(other.GetFamily());
    SetFaceName(other.GetFaceName());
    SetStyle(other.GetStyle());
    SetWeight(other.GetWeight());
    // The base class setter is called rather than this class's override, so the glyphs are
    // rendered once below instead of twice.
    wxFont::SetPointSize(other.GetPointSize());
    render_glyphs();
}

int xirr_glyph_font::render_glyphs()
{
    // Clearing first means an unusable font leaves every slot empty, measuring text as 0 wide,
    // instead of keeping glyphs of the previous font.
    clear_glyphs();
    if (!IsOk()) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in xirr_glyph_font::render_glyphs(), the font is not usable.\n");
        return 0;
    }
    int ok = 1;
    // Measuring needs a bitmap in the device context too; the selection
    // resets the context's state, so the font is set after each one.
    wxBitmap scratch(1, 1, 24);
    wxMemoryDC dc;
    for (int code = XIRR_GLYPH_FIRST; code <= XIRR_GLYPH_LAST; code++) {
        const wxString text(static_cast<wxUniChar>(code));
        // The scratch bitmap is selected again on every code because the previous pass ended by
        // selecting the glyph's picture and then wxNullBitmap, leaving nothing to measure with.
        dc.SelectObject(scratch);
        dc.SetFont(*this);
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(text, &w, &h);
        xirr_glyph *glyph = slot(code);
        wxBitmap picture;
        // A zero-sized extent, a failed bitmap or a failed mask leaves that slot empty, since
        // create clears it first; the other codes are still rendered and the result becomes 0.
        if (w < 1 || h < 1 || !picture.Create(w, h, 24) || !glyph->create(w, h)) {
            if (xirr_debug_level > 0)
                xirr_debug_printf("Error in xirr_glyph_font::render_glyphs(), no glyph for code %d (%d x %d).\n",
                                  code, static_cast<int>(w), static_cast<int>(h));
            ok = 0;
            continue;
        }
        dc.SelectObject(picture);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetFont(*this);
        dc.SetTextForeground(*wxWHITE);
        dc.SetTextBackground(*wxBLACK);
        dc.DrawText(text, 0, 0);
        // The picture is deselected before its pixels are read, as a bitmap still selected in a
        // memory context is not to be used elsewhere.
        dc.SelectObject(wxNullBitmap);

        // White ink on black: the green byte of each pixel is its coverage.
        const wxImage image = picture.ConvertToImage();
        const unsigned char *rgb = image.GetData();
        for (int y = 0; y < h; y++) {
            uint8_t *row = glyph->row(y);
            for (int x = 0; x < w; x++)
                row[x] = rgb[(static_cast<size_t>(y) * w + x) * 3 + 1];
        }
    }
    return ok;
}
