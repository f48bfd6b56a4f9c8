#pragma once
// xirr_popup_window: a small floating frame holding one popup's ANSI text
// display, which always fills the client area (at least 24 pixels high).
// Its close box does not destroy it: the owner toggles the popup off, so
// the server hears of it and the menu and button follow. User-interface
// thread only.

#include <wx/frame.h>

class xirr_ansi_display;
class xirr_display_callbacks;
class xirr_glyph_font;
struct xirr_popup_definition;

// Told when the player closes a popup window with its close box.
class xirr_popup_window_owner {
public:
    virtual void close_requested(int id) = 0;

protected:
    ~xirr_popup_window_owner() = default;
};

class xirr_popup_window : public wxFrame {
public:
    // Created hidden with the definition's title, scroll bar and wrapping.
    // owner may be null (the close box then only hides the window).
    xirr_popup_window(wxWindow *parent, int id, const xirr_popup_definition &definition,
                      const xirr_glyph_font *font, xirr_display_callbacks *callbacks,
                      xirr_popup_window_owner *owner);

    xirr_ansi_display *display() const { return display_; }

private:
    void OnClose(wxCloseEvent &event);
    void OnSize(wxSizeEvent &event);

    const int id_;
    xirr_popup_window_owner *owner_;
    xirr_ansi_display *display_;

    wxDECLARE_EVENT_TABLE();
};
