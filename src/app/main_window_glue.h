#pragma once
// How the main window's plain objects reach it. The stream decoder and the
// connection take small tables of functions, built here with every entry
// given in order (a table that grows without its entry here warns under
// -Wextra). The dispatcher, the command processor, the input line, the text
// displays and the configuration take abstract interfaces: each adapter
// below implements one of them by forwarding to the main window, and is a
// final class held by value, so an operation left out does not compile.

#include "app/user_commands.h"
#include "automap/automap_callbacks.h"
#include "config/config_hooks.h"
#include "display/ansi_display_window.h"
#include "game/game_connection.h"
#include "game/stream_decoder.h"
#include "game/tag_dispatch.h"
#include "input/line_edit_callbacks.h"
#include "widgets/button_bar.h"
#include "widgets/popup_manager.h"
#include "widgets/status_bar.h"

class xirr_mw;

extern const xirr_stream_callbacks xirr_mw_stream_callbacks;
extern const xirr_connection_callbacks xirr_mw_connection_callbacks;

// Tagged messages: the window's state, the text targets and the displays.
class xirr_mw_dispatch_glue final : public xirr_dispatch_callbacks {
public:
    explicit xirr_mw_dispatch_glue(xirr_mw &mw) : mw_(mw) {}

    void set_title(const char *title) override;
    void logged_in() override;
    void identifier_changed(const char *identifier) override;
    void pong() override;
    void process_command(const char *line) override;
    void config_command(const char *payload) override;

    int find_popup(const char *name) override;
    void suspend_updates(int target) override;
    void resume_updates(int target) override;
    void clear(int target) override;
    void repaint(int target) override;
    int scroll_position(int target) override;
    void set_scroll_position(int target, int position) override;
    void scroll_to_end(int target) override;
    void reset_colours(int target) override;
    void show(int target, const char *text) override;
    void colour_flash(int target, const char *arguments) override;

    int automap_data(const char *payload, size_t length) override;
    int automap_walkfail(const char *payload, size_t length) override;
    int automap_title(const char *payload, size_t length) override;
    int automap_combat(int on) override;
    int automap_exits(int mask) override;
    int direction_buttons_enable(int on) override;
    int direction_buttons_exits(int mask) override;
    int enemy_hp(const char *payload, size_t length) override;
    int experience(const char *payload, size_t length) override;
    int hit_points(const char *payload, size_t length) override;
    int group(const char *payload, size_t length) override;
    int sound(const char *payload, size_t length) override;
    int hint_buttons_clear() override;
    int hint_button(int number, const char *name, const char *payload, size_t length) override;
    int fkey_button(int number, const char *name, const char *payload, size_t length) override;
    int popup_create(const char *payload, size_t length) override;
    int channel_divert(const char *name) override;
    int channel_undivert() override;
    int sky_state(const char *payload, size_t length) override;
    int icons(const char *payload, size_t length) override;

private:
    xirr_ansi_display &target(int id);

    xirr_mw &mw_;
};

// Typed lines and the client's own commands.
class xirr_mw_command_glue final : public xirr_command_callbacks {
public:
    explicit xirr_mw_command_glue(xirr_mw &mw) : mw_(mw) {}

    void begin_message() override;
    void reset_colours() override;
    void set_colours(int attribute, int colour) override;
    void show(const char *text) override;
    void repaint() override;
    void follow_if_locked() override;
    void clear_display() override;
    void debug_fill() override;
    void clear_channels() override;
    void list_history() override;
    int password_mode() override;
    void tagged_data(const char *name, const char *payload, size_t length) override;
    void flash(xirr_flash_target target) override;
    int is_connected() override;
    int login_state() override;
    void send_line(const char *line) override;
    void connect(int port) override;
    void disconnect(const char *message) override;
    void send_ping() override;
    void shutdown() override;

private:
    xirr_mw &mw_;
};

// The command input line.
class xirr_mw_input_glue final : public xirr_line_edit_callbacks {
public:
    explicit xirr_mw_input_glue(xirr_mw &mw) : mw_(mw) {}

    void process_command(const char *line, int echo) override;
    void send_line(const char *line) override;
    int login_state() override;
    int display(xirr_display_target target, xirr_display_op op, int amount) override;
    int font_size() override;
    void set_font_size(int points) override;
    void toggle_popup(int number) override;
    void resize_automap(int step) override;
    void focus_returned() override;
    void screen_reader(xirr_reader_request request) override;

private:
    xirr_mw &mw_;
};

// The main display's services.
class xirr_mw_display_glue final : public xirr_display_callbacks {
public:
    explicit xirr_mw_display_glue(xirr_mw &mw) : mw_(mw) {}

    void open_url(const char *address) override;
    void following_changed(int following) override;
    int focus_input() override;

private:
    xirr_mw &mw_;
};

// The status bar's padlock.
class xirr_mw_status_bar_glue final : public xirr_status_bar_callbacks {
public:
    explicit xirr_mw_status_bar_glue(xirr_mw &mw) : mw_(mw) {}

    void unlock_scrollback() override;

private:
    xirr_mw &mw_;
};

// The configuration's changes, made visible at once.
class xirr_mw_config_glue final : public xirr_config_hooks {
public:
    explicit xirr_mw_config_glue(xirr_mw &mw) : mw_(mw) {}

    void setting_changed(xirr_config_setting id, int value) override;
    void status_report_due() override;
    void configuration_applied() override;
    void apply_fonts(const single_config &config) override;
    int start_audio() override;
    void stop_audio() override;
    void system_audio_changed(int on) override;

private:
    xirr_mw &mw_;
};

// The automap's windows (defined in main_window_automap.cpp).
class xirr_mw_automap_glue final : public xirr_automap_callbacks {
public:
    explicit xirr_mw_automap_glue(xirr_mw &mw) : mw_(mw) {}

    int logged_in() override;
    void walk(const char *command) override;
    void bump() override;
    int focus_input() override;
    void map_frame_closed() override;

private:
    xirr_mw &mw_;
};

// What the button bars' clicks do.
class xirr_mw_button_glue final : public xirr_button_callbacks {
public:
    explicit xirr_mw_button_glue(xirr_mw &mw) : mw_(mw) {}

    void run_button_command(const char *command, int server_defined) override;
    void function_key(const char *command) override;
    void click_sound() override;

private:
    xirr_mw &mw_;
};

// What opening and closing popups does (defined in main_window_popups.cpp).
class xirr_mw_popup_glue final : public xirr_popup_callbacks {
public:
    explicit xirr_mw_popup_glue(xirr_mw &mw) : mw_(mw) {}

    void send_line(const char *line) override;
    void run_server_command(const char *command) override;
    void popup_toggled(int menu_id, int open) override;
    void popups_changed() override;
    void focus_input() override;

private:
    xirr_mw &mw_;
};

// The services of the popups' and channel tabs' displays: links and the
// keyboard as for the main display; the status bar's padlock stays the
// main display's (defined in main_window_popups.cpp).
class xirr_mw_side_display_glue final : public xirr_display_callbacks {
public:
    explicit xirr_mw_side_display_glue(xirr_mw &mw) : mw_(mw) {}

    void open_url(const char *address) override;
    void following_changed(int following) override;
    int focus_input() override;

private:
    xirr_mw &mw_;
};
