#pragma once
// The floating frame "Tarn Hollow Map" that holds the automap while it is
// not docked: a small tool frame over the main window with a title bar,
// close and minimise boxes, no resize border and a black background. The
// main window sizes its client area to the automap. Closing it switches the
// automap off (the frame itself stays, hidden). User-interface thread only.

#include <wx/frame.h>

class xirr_automap_callbacks;

class xirr_map_frame : public wxFrame {
public:
    xirr_map_frame(wxWindow *parent, xirr_automap_callbacks *callbacks);

private:
    void OnClose(wxCloseEvent &event);

    xirr_automap_callbacks *callbacks_;

    wxDECLARE_EVENT_TABLE();
};
