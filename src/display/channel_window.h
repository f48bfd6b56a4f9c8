#pragma once
// xirr_channel_window: the tabbed channel area of the main window. It is a
// layout object, not a window: its tab buttons and displays are children of
// the main window placed inside the rectangle the main layout gives it. The
// tabs themselves (names, order, groups, the divert channel, the cap) are
// xirr_channel_tabs; this class keeps a button and a display per tab and
// shows the selected tab's display. A left press on a tab button selects it,
// a right press moves the tab to the other group; the small square button
// at the right switches between the two groups. User-interface thread only.

#include "display/channel_tabs.h"
#include "widgets/image_button.h"

#include <cstddef>
#include <map>

class wxWindow;
class xirr_ansi_display;
class xirr_display_callbacks;
class xirr_glyph_font;

class xirr_channel_window : private xirr_button_listener {
public:
    // Text draws with font, tab labels with fonts.status (both must outlive
    // the window or the next set_font).
    xirr_channel_window(wxWindow *parent, const xirr_glyph_font *font, const xirr_button_fonts &fonts,
                        xirr_display_callbacks *callbacks);

    // "chdiv" / "chudiv" (clear_divert_channel logs when there was none).
    void divert(const char *name);
    void clear_divert_channel();
    // Diverted server text: into the divert channel's display and "(all)".
    void display_socket_data(const char *bytes, size_t length);
    // Repaints the displays that took text since the last call.
    void refresh_text();
    // "//chanclear": every tab with its button and display goes.
    void clear_all();

    void set_enabled(int on);
    void set_font(const xirr_glyph_font *font);
    // The button theme or the status font changed.
    void refresh_theme();
    void layout(int x, int y, int width, int height);
    // The display shown now: the selected tab's, or the placeholder.
    xirr_ansi_display *shown_display() const;

private:
    struct tab_windows {
        xirr_image_button *button;
        xirr_ansi_display *display;
    };

    void create_tab(int id);
    void update_visibility();
    void show_tab_looks();
    void button_pressed(xirr_image_button &button) override;
    void relayout() { layout(x_, y_, width_, height_); }

    wxWindow *parent_;
    const xirr_glyph_font *font_;
    xirr_button_fonts fonts_;
    xirr_display_callbacks *callbacks_;
    xirr_channel_tabs tabs_;
    std::map<int, tab_windows> windows_;   // by tab id
    xirr_image_button *placeholder_button_;
    xirr_ansi_display *placeholder_display_;
    xirr_image_button *group_button_;
    int enabled_ = 0;
    int x_ = 0, y_ = 0, width_ = 10, height_ = 10;
};
