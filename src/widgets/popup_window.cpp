/*
 * Builds a floating tool frame around one ANSI text display and handles the frame's close and size
 * events. A close is vetoed whenever the event allows it and passed to the owner by id, so the
 * owner decides what happens to the popup. Without an owner the frame only hides. Each resize
 * makes the display cover the client area again.
 */
#include "widgets/popup_window.h"

#include "display/ansi_display_window.h"
#include "foundation/debug_log.h"
#include "widgets/popup_definition.h"

#include <algorithm>

wxBEGIN_EVENT_TABLE(xirr_popup_window, wxFrame)
    EVT_CLOSE(xirr_popup_window::OnClose)
    EVT_SIZE(xirr_popup_window::OnSize)
wxEND_EVENT_TABLE()

// Titles and names are printable ASCII (xirr_popup_definition), so every
// byte converts.
xirr_popup_window::xirr_popup_window(wxWindow *parent, int id, const xirr_popup_definition &definition,
                                     const xirr_glyph_font *font, xirr_display_callbacks *callbacks,
                                     xirr_popup_window_owner *owner)
    : wxFrame(parent, wxID_ANY, wxString::FromAscii(definition.title.c_str()), wxDefaultPosition,
              wxDefaultSize, wxDEFAULT_FRAME_STYLE | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT,
              wxString::FromAscii(("popup window " + definition.title).c_str())),
      id_(id), owner_(owner)
{
    // The display's window name is built from the title, so each popup's display gets a name of
    // its own.
    const std::string name = "popup window " + definition.title + " display";
    display_ = new xirr_ansi_display(this, wxID_ANY, wxString::FromAscii(name.c_str()), font, callbacks);
    display_->show_scrollbar(!definition.noscroll);
    display_->set_wrap(!definition.nowrap);
}

void xirr_popup_window::OnClose(wxCloseEvent &event)
{
    // Vetoing keeps the frame alive; in every branch below the frame is left undestroyed, and it
    // is either handed to the owner or hidden.
    if (event.CanVeto())
        event.Veto();
    if (owner_) {
        owner_->close_requested(id_);
        // The owner handles the close, including hiding, so the frame does not hide itself here.
        return;
    }
    if (xirr_debug_level > 1)
        xirr_debug_printf("Error in xirr_popup_window::close_handler(), no controller?\n");
    Hide();
}

void xirr_popup_window::OnSize(wxSizeEvent &)
{
    const wxSize size = GetClientSize();
    // The display is never smaller than 1 pixel wide and 24 pixels high, even for an empty client
    // area. A 300x10 client area gives a 300x24 display.
    display_->set_position_and_size(0, 0, std::max(1, size.x), std::max(24, size.y));
}
