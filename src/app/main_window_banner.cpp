// The main window's own picture: the generated background and the banner
// with the web host's name, whose click opens the game's web page.
#include "app/main_window.h"

#include "app/builtin_images.h"
#include "app/main_layout.h"
#include "app/menu_table.h"
#include "build_settings.h"
#include "config/zv_config.h"
#include "foundation/debug_log.h"
#include "widgets/uncovered_region.h"

#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/mstream.h>

void xirr_mw::load_banner()
{
    const unsigned char *data = nullptr;
    size_t size = 0;
    if (!xirr_builtin_image_png(XIRR_IMAGE_BANNER, &data, &size))
        return;
    wxMemoryInputStream stream(data, size);
    wxImage image(stream, wxBITMAP_TYPE_PNG);
    if (image.IsOk())
        banner_ = wxBitmap(image);
    banner_font_ = wxFont(9, wxFONTFAMILY_TELETYPE, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, true);
}

// Drawing the whole background under a child every frame of a flood cost
// as much as the text display's own painting.
void xirr_mw::OnPaint(wxPaintEvent &)
{
    wxPaintDC dc(this);
    // The menu bar is a child too, but it sits outside the client area.
    const wxRegion uncovered = xirr_uncovered_region(*this, GetUpdateRegion(),
                                                     [this](const wxWindow &child) { return &child != GetMenuBar(); });
    if (uncovered.IsEmpty())
        return;
    const xirr_bitmap *background = background_.bitmap();
    if (!background) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_mw::repaint_handler() - no background image?\n");
        return;
    }
    background_screen_.paint(dc, *background, background_changed_);
    background_changed_ = false;
    if (!banner_.IsOk())
        return;
    dc.SetFont(banner_font_);
    const wxString host = TH_WEB_HOST;
    const wxSize text = dc.GetTextExtent(host);
    xirr_banner_layout b =
        xirr_layout_banner(ZvConfig::instance().get_current_layout(), last_size_.x, last_size_.y,
                           banner_.GetWidth(), banner_.GetHeight(), text.x, text.y);
    banner_rect_ = wxRect(b.rect.x, b.rect.y, b.rect.width, b.rect.height);
    dc.DrawBitmap(banner_, b.banner_x, b.banner_y, true);
    dc.SetTextForeground(wxColour(255, 255, 0));
    dc.SetTextBackground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_SOLID);
    dc.DrawText(host, b.text_x, b.text_y);
}

// A press of any button on the window's own background (the banner, the
// gaps between the panes) may leave the toolkit's keyboard focus on the
// frame itself, where typing goes nowhere: the input line takes it back on
// the next tick.
void xirr_mw::OnMouse(wxMouseEvent &event)
{
    if (event.LeftDown() && banner_rect_.Contains(event.GetPosition()))
        menu_web_link(XIRR_ID_LINK_WEB_SITE);
    if (event.ButtonDown())
        request_focus_return();
    event.Skip();
}
