#pragma once
// xirr_popup_manager: the popup windows the server defines ("window_create")
// and the popup bar, a row of toggle buttons, one per popup that is not
// "menuonly", newest at the left. Opening a popup tells the server
// ("zvlwindow open NAME", then the popup's own command, both without echo);
// closing it says "zvlwindow close NAME". Positions and sizes are kept per
// character in the configuration's popup records. Popups live until
// destroy_all (disconnect, exit). User-interface thread only.

#include "widgets/button_bar.h"
#include "widgets/popup_registry.h"
#include "widgets/popup_window.h"

#include <cstddef>
#include <string>
#include <vector>

class ZvConfig;
class xirr_ansi_display;
class xirr_display_callbacks;
class xirr_glyph_font;

// What opening and closing popups does in the main window.
class xirr_popup_callbacks {
public:
    // A line for the server, without echo.
    virtual void send_line(const char *line) = 0;
    // A popup's open command: a command the server defined, run without
    // echo (never one of the client's commands that names a file).
    virtual void run_server_command(const char *command) = 0;
    // A popup was shown (open 1) or hidden: its menu mark follows.
    virtual void popup_toggled(int menu_id, int open) = 0;
    // Popups were added or removed: the Popups menu is made again on the
    // next main tick (never inside the tag handler that made them).
    virtual void popups_changed() = 0;
    // The keyboard returns to the command input.
    virtual void focus_input() = 0;

protected:
    ~xirr_popup_callbacks() = default;
};

class xirr_popup_manager : public xirr_button_bar, private xirr_popup_window_owner {
public:
    // The windows float over parent; their displays draw with font (which
    // must outlive them or the next set_font). screen_width and
    // screen_height bound their sizes and positions. The windows and
    // buttons are parent's children: the toolkit deletes those still alive
    // with it.
    xirr_popup_manager(wxWindow *parent, xirr_button_callbacks *buttons, xirr_popup_callbacks *callbacks,
                       xirr_display_callbacks *display_callbacks, ZvConfig &config,
                       const xirr_glyph_font *font, int screen_width, int screen_height);

    // "window_create": makes the popup (hidden) with its button and menu
    // entry. Malformed payloads, existing names and popups past the cap are
    // logged and dropped.
    void create_window(const char *payload, size_t length);
    // The id of the popup called name, or 0; its display, or null.
    int find(const char *name) const { return registry_.find(name); }
    xirr_ansi_display *display(int id) const;

    // Opens a hidden popup, closes a shown one.
    void toggle(int id);
    // Ctrl+digit: the k-th popup in the bar's order, then the menu-only ones.
    void toggle_by_number(int k) { toggle(registry_.nth(k)); }
    // A Popups menu item: its popup toggles, or "Reset Window Positions".
    void menu_command(int menu_id);
    // Every popup to (48, 48) at its default size; the records forget their
    // place.
    void reset_positions();
    // Every window's place into its record.
    void save_positions();
    // Saves the positions, then destroys every popup window and button.
    void destroy_all();

    void set_font(const xirr_glyph_font *font);
    // Repaints the popups that took text since the last call.
    void refresh_text();
    int is_shown(int id) const;
    const xirr_popup_registry &registry() const { return registry_; }

    void button_pressed(xirr_image_button &button) override;

private:
    struct popup {
        int id;
        xirr_popup_window *window;
        int button;   // index in the bar, -1 for a menu-only popup
        int columns, rows;
        std::string command;
    };

    void layout_buttons() override;
    void close_requested(int id) override;
    const popup *find_popup(int id) const;
    void default_size(const popup &p, int *width, int *height) const;

    xirr_popup_callbacks *popup_callbacks_;
    xirr_display_callbacks *display_callbacks_;
    ZvConfig &config_;
    const xirr_glyph_font *font_;
    wxWindow *parent_;
    const int screen_width_, screen_height_;
    xirr_popup_registry registry_;
    std::vector<popup> popups_;   // in order of creation
};
