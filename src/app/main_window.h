#pragma once
// xirr_mw: the client's single top-level window. It owns the game connection
// with its stream decoder, the tag dispatcher, the command processor, the
// menu bar, the three timers and the exit protocol with its confirmations
// (main_window_exit.cpp); the main tick drives the connection poll, the
// status report and the work queued for the user-interface thread. The plain objects talk back through the adapters
// of main_window_glue.h.

#include "app/exit_countdown.h"
#include "app/exit_dialog_table.h"
#include "app/exit_dialogs.h"
#include "app/main_window_glue.h"
#include "app/pending_work.h"
#include "app/socket_watch.h"
#include "access/line_review.h"
#include "app/user_commands.h"
#include "display/background.h"
#include "game/game_connection.h"
#include "game/ping_meter.h"
#include "game/stream_decoder.h"
#include "game/tag_dispatch.h"
#include "gfx/xirr_bitmap_to_wx.h"
#include "sound/sound_system.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <cstdint>
#include <memory>

class xirr_ansi_display;
class xirr_speech_announcer;
class xirr_speech_worker;
class xirr_channel_window;
class xirr_popup_manager;
class xirr_automap_window;
class xirr_line_edit;
class xirr_map_frame;
class xirr_main_menu;
struct single_config;
class xirr_input_panel;
class xirr_status_display;
struct xirr_button_bars;
struct xirr_gauge_settings;
struct xirr_main_layout;
class xirr_status_bar;
class xirr_status_picture_set;
class xirr_group_display;
struct xirr_group_settings;
struct xirr_main_layout_input;

class xirr_mw : public wxFrame {
public:
    enum { main_tick_id = 112, ping_timer_id = 113, save_timer_id = 114 };
    static constexpr int main_tick_ms = 20;
    static constexpr int ping_interval_ms = 15000;
    static constexpr int save_interval_ms = 300000;

    xirr_mw(const wxString &title, const wxPoint &position, const wxSize &size);
    ~xirr_mw() override;

    // Builds the children and starts the timers; the window does nothing on
    // timer or size events before this has run.
    void delayed_initialization(const char *launcher_version);

    void system_shutdown_handler();
    void verify_program_exit();
    void menu_file_save_and_quit();
    void menu_file_disconnect();
    // Shows dialog centred over the window, not modal; shown again if it
    // was already.
    void raise_dialog(wxDialog *dialog);
    // What a confirmation's button does (exit_dialog_table.h).
    void run_exit_action(xirr_exit_action action);
    void open_url(const char *address);
    void add_pending_local_text(const char *text);

    // --- Server text ---
    // Decodes one block of bytes from the game server.
    void process_socket_data(const unsigned char *bytes, size_t length);
    // Server text for the current text target: the channel window while
    // diverting (and the main display as the settings say), else the main
    // display or a popup's display.
    void emit_text(const char *bytes, size_t length);
    // The display of text target id: a popup's, or the main display when
    // id is 0 or its popup is gone.
    xirr_ansi_display &text_display(int id);

    // --- The main display ---
    // Starts a client message: the display follows new text again, the
    // colours return to normal white and a line break is written.
    void begin_client_message();
    void display_text(const char *bytes, size_t length);
    void display_text(const char *text);
    void set_ansi_codes(int attribute, int colour);
    void repaint_main_display();
    void clear_main_display();
    xirr_ansi_display *main_display() const { return main_display_; }
    // The gauge strip, and the three settings that switch its parts on.
    xirr_status_display *gauges() const { return gauges_; }
    // The function-key, hint and direction buttons.
    xirr_button_bars &buttons() { return *buttons_; }
    // After a button's command: the keyboard returns to the command input
    // and the main display follows new text.
    void button_clicked();
    xirr_gauge_settings gauge_settings() const;
    // The status bar with the sky, ping and scroll-lock padlock.
    xirr_status_bar *status_bar() const { return status_bar_; }
    // The group display, and the settings that shape it.
    xirr_group_display *group_display() const { return group_; }
    xirr_group_settings group_settings() const;
    // The popup windows with their bar, and the channel window
    // (main_window_popups.cpp).
    xirr_popup_manager &popups() { return *popups_; }
    xirr_channel_window &channels() { return *channels_; }
    // Ctrl+digit: popup k opens or closes, while playing.
    void toggle_popup(int k);
    // The popups changed: the Popups menu is made again on the next tick.
    void popup_menu_due() { popup_menu_due_ = true; }
    // The menu mark of a popup's item.
    void check_popup_item(int menu_id, int open);
    // The automap (main_window_automap.cpp).
    xirr_automap_window *automap() const { return automap_; }
    // The Maps menu's sizes: Big, Medium and Small set the cell size, a
    // step of +1 or -1 (also Ctrl ] and Ctrl [) makes it 2 larger or smaller.
    void set_automap_pitch(int pitch);
    void resize_automap(int step);
    void map_frame_closed();

    // --- The game ---
    xirr_game_connection &connection() { return connection_; }
    xirr_tag_dispatch &dispatch() { return dispatch_; }
    xirr_user_commands &commands() { return commands_; }
    xirr_sound_system &sound() { return sound_; }
    void handle_disconnect(const char *message) { connection_.disconnect(message); }
    // Queues text and a line feed for the server; a poll right after the
    // toolkit's pending events writes it, not the next main tick.
    void send_line(const char *text);
    void send_ping();
    void pong_received();
    int login_state() const { return dispatch_.login_state(); }
    bool password_mode() const;
    void set_password_mode(bool on);
    void connected();
    void logged_in();
    void connection_lost(const char *message);
    xirr_line_edit *input_line() const { return input_line_; }
    void request_focus_return() { focus_return_ = true; }
    // An operation of the input line on a text display (scrolling, scroll
    // lock, selection); the answer of a query, else 0.
    int display_operation(xirr_display_target target, xirr_display_op op, int amount);
    // Draws attention to a part of the window (the server's "config").
    void flash(xirr_flash_target target);

    // Places every child from the client size and the settings.
    void layout();

    // --- Settings ---
    // The main text font's size in points, applied to every window using it.
    int font_size() const;
    void set_font_size(int points);
    // A setter stored value: its menu mark, and the windows it changes.
    void setting_changed(xirr_config_setting id, int value);
    // Another configuration became current or was reset: every mark,
    // theme, window and the layout follow it.
    void configuration_applied();
    // The shared fonts become config's faces and sizes, and every window
    // gets them.
    void apply_configured_fonts(const single_config &config);
    // The audio output for "Enable Sounds"; 1 when it runs.
    int start_audio();
    void stop_audio();
    void system_audio_changed(int on);

    // --- The screen-reader mode (main_window_access.cpp) ---
    // The mode and its speech output follow the settings.
    void apply_screen_reader_mode();
    // A key of the mode (the input line's request).
    void screen_reader_request(xirr_reader_request request);

private:
    void OnTimer(wxTimerEvent &event);
    void OnPingTimer(wxTimerEvent &event);
    void OnSaveTimer(wxTimerEvent &event);
    void OnClose(wxCloseEvent &event);
    void OnMenu(wxCommandEvent &event);
    void OnPopupMenu(wxCommandEvent &event);
    void create_popups_and_channels();
    void rebuild_popup_menu();
    void place_channel_window(const xirr_main_layout &placed);
    // The popups go (their positions kept); text returns to the main
    // display first, so nothing reaches a destroyed display.
    void destroy_popups();
    void OnResize(wxSizeEvent &event);
    void OnFocus(wxFocusEvent &event);
    void OnPaint(wxPaintEvent &event);
    void OnMouse(wxMouseEvent &event);
    void load_banner();
    void OnEraseBackground(wxEraseEvent &event);
    void update_background();
    void place_group_display(const xirr_main_layout &placed);
    void create_automap();
    void automap_layout_input(xirr_main_layout_input *in) const;
    void place_automap(const xirr_main_layout &placed);
    // The automap takes the configured size (made valid, and stored so when
    // it was not).
    void apply_automap_size();

    void menu_command(int id);
    void menu_save_logfile();
    xirr_exit_dialog_id exit_dialog_for(xirr_exit_request request);
    // Hides the confirmations once the connection or login state changed.
    void hide_stale_dialogs();
    void menu_in_game_help(const char *request);
    void menu_web_link(int id);
    void menu_change_font();
    void menu_change_button_font();
    void menu_font_colors(int id);
    // Hands the main text font to every window that draws with it and keeps
    // its description in the configuration; the same for the button fonts.
    void apply_fonts();
    void apply_button_fonts();
    // The theme settings: switch the current themes; background: regenerate
    // the background picture.
    void apply_themes(int background);
    // The status bar and its sky shown per their settings (while playing).
    void show_status_bar_parts();
    void show_separator_line();
    void save_state();
    void orderly_close();
    void start_pending_browser();
    void queue_manual_link_message(const char *address);
    void socket_handler();
    void queue_poll();
    // Game text and client messages for the screen-reader mode, and its
    // share of the main tick.
    void speak_game_text(const char *bytes, size_t length);
    void speak_client_text(const char *bytes, size_t length);
    void screen_reader_tick();
    // The names a screen reader says for the main window's parts.
    void name_accessible_windows();

    wxTimer main_tick_{this, main_tick_id};
    wxTimer ping_timer_{this, ping_timer_id};
    wxTimer save_timer_{this, save_timer_id};
    xirr_ansi_display *main_display_ = nullptr;
    xirr_input_panel *input_panel_ = nullptr;
    xirr_status_display *gauges_ = nullptr;
    xirr_automap_window *automap_ = nullptr;
    xirr_map_frame *map_frame_ = nullptr;
    std::unique_ptr<xirr_button_bars> buttons_;
    std::unique_ptr<xirr_popup_manager> popups_;
    std::unique_ptr<xirr_channel_window> channels_;
    xirr_status_bar *status_bar_ = nullptr;
    xirr_group_display *group_ = nullptr;
    std::unique_ptr<xirr_status_picture_set> status_pictures_;
    xirr_line_edit *input_line_ = nullptr;
    xirr_main_menu *menu_ = nullptr;
    wxSize last_size_{-1, -1};
    xirr_background background_;
    xirr_screen_painter background_screen_;   // puts the background on the screen
    bool background_changed_ = true;          // since background_screen_ last painted it
    wxBitmap banner_;
    wxFont banner_font_;
    wxRect banner_rect_;           // a click here opens the game's web page

    xirr_mw_dispatch_glue dispatch_glue_{*this};
    xirr_mw_command_glue command_glue_{*this};
    xirr_mw_input_glue input_glue_{*this};
    xirr_mw_display_glue display_glue_{*this};
    xirr_mw_config_glue config_glue_{*this};
    xirr_mw_automap_glue automap_glue_{*this};
    xirr_mw_button_glue button_glue_{*this};
    xirr_mw_status_bar_glue status_bar_glue_{*this};
    xirr_mw_popup_glue popup_glue_{*this};
    xirr_mw_side_display_glue side_display_glue_{*this};
    xirr_stream_decoder decoder_;
    xirr_game_connection connection_;
    xirr_socket_watch socket_watch_{[this] { socket_handler(); }};
    xirr_tag_dispatch dispatch_;
    xirr_user_commands commands_;
    xirr_ping_meter ping_;
    xirr_exit_countdown exit_countdown_;
    xirr_exit_dialogs exit_dialogs_;
    xirr_exit_dialog_watch exit_dialog_watch_;
    xirr_pending_url pending_url_;
    xirr_pending_text pending_text_;
    xirr_sound_system sound_;
    std::unique_ptr<xirr_speech_announcer> announcer_;   // null while the mode is off
    xirr_speech_worker *speech_worker_ = nullptr;         // the announcer's backend when it speaks itself
    xirr_line_review review_;
    bool constructed_ = false;
    bool focus_return_ = false;
    bool popup_menu_due_ = false;
    bool poll_queued_ = false;     // a poll is queued after the toolkit's pending events
    bool display_dirty_ = false;   // server text arrived since it was last shown
    int64_t last_shown_us_ = 0;    // when it was last shown

    wxDECLARE_EVENT_TABLE();
};
