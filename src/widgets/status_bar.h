#pragma once
// xirr_status_bar: the one-line strip at the bottom of the main window
// ("main status bar"): the state icons of "icons", the sky strip and the
// time of day of "skystate", the averaged ping and, while the main
// display's scrollback is locked, a padlock that unlocks it when clicked.
// The picture and the mouse regions are xirr_status_bar_painter's; this
// window feeds it and answers the mouse. User-interface thread only.

#include "widgets/embedded_window.h"
#include "widgets/status_bar_painter.h"

#include <cstddef>

class xirr_glyph_set;
class xirr_sky_display;
struct xirr_random;

// What the bar asks of the window around it.
class xirr_status_bar_callbacks {
public:
    // The padlock was clicked: the main display follows new text again.
    virtual void unlock_scrollback() = 0;

protected:
    ~xirr_status_bar_callbacks() = default;
};

class xirr_status_bar : public xirr_embedded_window {
public:
    // Created hidden and reset. font and the pictures must outlive the bar;
    // the sky's stars are drawn from random.
    xirr_status_bar(wxWindow *parent, const xirr_glyph_set *font, const xirr_status_pictures &pictures,
                    xirr_random &random, xirr_status_bar_callbacks *callbacks);

    // The server's messages; a "skystate" that does not parse changes nothing.
    void sky_state(const char *payload, size_t length);
    void icons(const char *payload, size_t length);
    // One ping answer, in ms.
    void add_ping_sample(int ms);
    // The main display's scrollback was locked (1) or follows again (0).
    void set_locked(int locked);

    // The connection ended: no ping, no time, no icons; hidden, the sky
    // shown per sky_bar.
    void reset(int sky_bar);
    // Play began, or a setting changed while playing: shown per the two
    // settings.
    void show_parts(int status_bar, int sky_bar);
    // The status font changed: measured again.
    void font_changed();

    void compute_layout(int bitmap_recreated) override;
    void render(xirr_bitmap &bitmap) override;
    int animation_callback(int elapsed_ms) override { return flash_step(elapsed_ms); }

    const xirr_status_bar_state &state() const { return state_; }
    const xirr_status_bar_painter &painter() const { return painter_; }
    xirr_sky_display *sky() const { return sky_; }

private:
    void OnMouse(wxMouseEvent &event);

    const xirr_glyph_set *font_;
    xirr_status_pictures pictures_;
    xirr_status_bar_callbacks *callbacks_;
    xirr_status_bar_state state_;
    xirr_status_bar_painter painter_;
    xirr_sky_display *sky_;

    wxDECLARE_EVENT_TABLE();
};
