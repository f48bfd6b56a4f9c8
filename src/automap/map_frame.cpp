#include "automap/map_frame.h"

#include "automap/automap_callbacks.h"

wxBEGIN_EVENT_TABLE(xirr_map_frame, wxFrame)
    EVT_CLOSE(xirr_map_frame::OnClose)
wxEND_EVENT_TABLE()

xirr_map_frame::xirr_map_frame(wxWindow *parent, xirr_automap_callbacks *callbacks)
    : wxFrame(parent, wxID_ANY, "Tarn Hollow Map", wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxMINIMIZE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW |
                  wxFRAME_FLOAT_ON_PARENT),
      callbacks_(callbacks)
{
    SetBackgroundColour(*wxBLACK);
}

// The player's close only hides the map; the main window's end destroys
// the frame with it.
void xirr_map_frame::OnClose(wxCloseEvent &event)
{
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    callbacks_->map_frame_closed();
}
