#pragma once
// The status bar's picture and mouse regions, left to right: up to five
// state icons, the sky strip (a child window placed by the geometry here),
// the time of day, the averaged ping and the scroll-lock padlock. No
// toolkit; text is measured and drawn with a glyph set, which may be null
// (text then measures 0 and is not drawn). Icons and padlock are bitmaps
// with alpha; an empty one (failed to load) is not drawn.

#include "gfx/xirr_rgb.h"
#include "widgets/status_messages.h"

class xirr_bitmap;
class xirr_glyph_set;

// The pictures the bar draws, shared by the caller.
struct xirr_status_pictures {
    const xirr_bitmap *icons[xirr_status_icon_count] = {};
    const xirr_bitmap *padlock = nullptr;
};

// What the bar shows.
struct xirr_status_bar_state {
    xirr_ping_average ping;
    std::string time_text;
    xirr_rgb time_colour = {191, 191, 191};   // (192, 192, 192) once a "skystate" came
    int icon_on[xirr_status_icon_count] = {};
    int locked = 0;                            // the main display's scrollback is locked
};

struct xirr_status_geometry {
    int text_y = 0;
    int ping_from = 0, ping_to = 0;
    int time_from = 0, time_to = 0;
    int padlock_from = 0, padlock_to = 0;
    int sky_x = 100, sky_y = 1, sky_width = 21, sky_height = 1;
};

// What the mouse is over.
enum xirr_status_region {
    XIRR_STATUS_NOWHERE,
    XIRR_STATUS_ICON,       // with the icon's number
    XIRR_STATUS_PING,
    XIRR_STATUS_TIME,
    XIRR_STATUS_PADLOCK,    // only while locked
};

class xirr_status_bar_painter {
public:
    static constexpr int icon_pitch = 18;
    static constexpr int icon_x = 2;
    static constexpr int padlock_width = 21;

    // Places the items for a bar of width x height.
    void layout(int width, int height, const xirr_glyph_set *font);
    // Draws everything but the frame into bitmap (cleared to black first).
    void paint(xirr_bitmap &bitmap, const xirr_status_bar_state &state, const xirr_status_pictures &pictures,
               const xirr_glyph_set *font) const;
    // The region at x (y is not tested); *icon is set for XIRR_STATUS_ICON.
    xirr_status_region region_at(int x, int locked, int *icon) const;
    // The tooltip at x, or null for none.
    const char *tooltip_at(int x, const xirr_status_bar_state &state) const;

    const xirr_status_geometry &geometry() const { return g_; }

private:
    xirr_status_geometry g_;
};

// The fixed tooltips of the five state icons, in order.
extern const char *const xirr_status_icon_tooltips[xirr_status_icon_count];
