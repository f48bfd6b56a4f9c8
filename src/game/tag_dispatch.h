#pragma once
// The dispatcher of the server's tagged messages, and the main window's state
// they change: the login state, the current text target, the channel divert
// flag and the status report pending flag. Each known tag either changes that
// state or is routed to the display that parses its payload, through a
// callback table the window fills in; the dispatcher itself parses only the
// "dirs" and "event" payloads and the character name of "login".
//
// Text targets are ids: 0 is the main display, a popup window's display is
// the positive id its manager hands out (find_popup). Plain server text goes
// to the channel window's divert channel while channel_divert() is 1, else to
// text_target().
//
// Without a window every display is absent. A tag whose only receiver is an
// absent display is treated as having no handler (logged above level 1, like
// an unknown tag); tags the dispatcher interprets itself carry on without it.
//
// User-interface thread only.

#include <cstddef>

class ZvConfig;

// What the dispatcher needs of the main window and its displays. Every
// operation is pure, so a window that leaves one out does not compile. The
// receivers of the displays return 1 when the payload reached a display, 0
// when the display does not exist (the tag is then logged as unhandled).
class xirr_dispatch_callbacks {
public:
    // --- The main window ---

    // The window title becomes text.
    virtual void set_title(const char *title) = 0;
    // Play began ("login"): input history slot 2, password mode off, the
    // automap windows, status bar with sky and gauge strip shown as the
    // settings say, function-key buttons enabled, layout redone.
    virtual void logged_in() = 0;
    // The installation identifier was stored (the greeting uses it).
    virtual void identifier_changed(const char *identifier) = 0;
    // The answer to the ping arrived.
    virtual void pong() = 0;
    // Process line as typed input without echo (the status report).
    virtual void process_command(const char *line) = 0;
    // A client setting command of the tag "config".
    virtual void config_command(const char *payload) = 0;

    // --- Text targets (0 the main display, else a popup's display) ---

    // The id of the popup window called name, or 0 when there is none.
    virtual int find_popup(const char *name) = 0;
    virtual void suspend_updates(int target) = 0;
    // Rebuilds the display from its render list.
    virtual void resume_updates(int target) = 0;
    virtual void clear(int target) = 0;
    virtual void repaint(int target) = 0;
    virtual int scroll_position(int target) = 0;
    virtual void set_scroll_position(int target, int position) = 0;
    virtual void scroll_to_end(int target) = 0;
    virtual void reset_colours(int target) = 0;
    virtual void show(int target, const char *text) = 0;
    // A colour flash of the target's text control, as the event's arguments say.
    virtual void colour_flash(int target, const char *arguments) = 0;

    // --- Displays: each gets the payload and its length ---

    virtual int automap_data(const char *payload, size_t length) = 0;
    virtual int automap_walkfail(const char *payload, size_t length) = 0;
    virtual int automap_title(const char *payload, size_t length) = 0;
    virtual int automap_combat(int on) = 0;
    // The exit mask of "dirs": ten bits, 1 north ... 512 down.
    virtual int automap_exits(int mask) = 0;
    virtual int direction_buttons_enable(int on) = 0;
    virtual int direction_buttons_exits(int mask) = 0;
    virtual int enemy_hp(const char *payload, size_t length) = 0;
    virtual int experience(const char *payload, size_t length) = 0;
    virtual int hit_points(const char *payload, size_t length) = 0;
    virtual int group(const char *payload, size_t length) = 0;
    virtual int sound(const char *payload, size_t length) = 0;
    virtual int hint_buttons_clear() = 0;
    // number is the one in the tag's name ("b12" gives 12, "bf3" gives 3).
    virtual int hint_button(int number, const char *name, const char *payload, size_t length) = 0;
    virtual int fkey_button(int number, const char *name, const char *payload, size_t length) = 0;
    virtual int popup_create(const char *payload, size_t length) = 0;
    // The channel window's divert channel becomes name / is cleared.
    virtual int channel_divert(const char *name) = 0;
    virtual int channel_undivert() = 0;
    virtual int sky_state(const char *payload, size_t length) = 0;
    virtual int icons(const char *payload, size_t length) = 0;

protected:
    ~xirr_dispatch_callbacks() = default;
};

class xirr_tag_dispatch {
public:
    enum { main_display = 0 };
    enum { not_logged_in = 0, creating_character = 1, playing = 2, logging_off = 3 };

    // window may be null (every receiver absent); window and config must
    // outlive the dispatcher.
    xirr_tag_dispatch(xirr_dispatch_callbacks *window, ZvConfig &config);

    // Handles one tagged message: name and payload NUL-terminated, length the
    // payload's (0 for flag tags; a null payload counts as empty). Names are
    // compared exactly. Returns 1 when the tag was handled, 0 when it has no
    // handler (logged) or name is null.
    int process_tagged_data(const char *name, const char *payload, size_t length);

    // Builds the status report and processes it as typed input.
    void send_client_status_report();
    // The main tick: sends the report when it is due and the player is
    // playing, clearing the flag first. Returns 1 when it was sent.
    int send_pending_status_report();
    void mark_status_report_due() { status_report_pending_ = 1; }
    int status_report_pending() const { return status_report_pending_; }

    // The connection ended: not logged in. Text target and channel divert
    // stay until their closing tags.
    void connection_closed() { login_state_ = not_logged_in; }
    // The popup windows were destroyed: text returns to the main display,
    // since a popup target would no longer exist.
    void popups_closed();

    int login_state() const { return login_state_; }
    int text_target() const { return text_target_; }
    int channel_divert() const { return channel_divert_; }

private:
    typedef int (xirr_tag_dispatch::*handler)(const char *name, const char *payload,
                                              size_t length);
    struct tag_entry {
        const char *name;
        handler handle;
    };
    static const tag_entry tags[];

    // How the current popup target was opened, so that any closing tag, or
    // a new target, ends it the right way.
    enum target_mode { no_popup, diverted, appended };

    int handle_login(const char *, const char *payload, size_t);
    int handle_map(const char *, const char *payload, size_t length);
    int handle_walkfail(const char *, const char *payload, size_t length);
    int handle_dirs(const char *, const char *payload, size_t);
    int handle_areaname(const char *, const char *payload, size_t length);
    int handle_combat(const char *, const char *, size_t);
    int handle_ncombat(const char *, const char *, size_t);
    int handle_uuid(const char *, const char *payload, size_t);
    int handle_enemyhp(const char *, const char *payload, size_t length);
    int handle_group(const char *, const char *payload, size_t length);
    int handle_xpp(const char *, const char *payload, size_t length);
    int handle_event(const char *, const char *payload, size_t);
    int handle_hp(const char *, const char *payload, size_t length);
    int handle_sound(const char *, const char *payload, size_t length);
    int handle_bclear(const char *, const char *, size_t);
    int handle_window_create(const char *, const char *payload, size_t length);
    int handle_append(const char *, const char *payload, size_t);
    int handle_unappend(const char *, const char *, size_t);
    int handle_chdiv(const char *, const char *payload, size_t);
    int handle_chudiv(const char *, const char *, size_t);
    int handle_divert(const char *, const char *payload, size_t);
    int handle_undivert(const char *, const char *, size_t);
    int handle_config(const char *, const char *payload, size_t);
    int handle_skystate(const char *, const char *payload, size_t length);
    int handle_icons(const char *, const char *payload, size_t length);
    // "bf" and "b" followed by a number above 0.
    int handle_numbered_button(const char *name, const char *payload, size_t length);

    // Routes payload to a display; 0 when there is none.
    int route(int (xirr_dispatch_callbacks::*receiver)(const char *, size_t), const char *payload,
              size_t length);
    // Makes the popup called name the text target, diverted or appended.
    void open_popup_target(const char *name, target_mode mode);
    // Ends the current popup target as its mode requires; 0 when there is none.
    int close_popup_target();
    void show_main(const char *text);

    xirr_dispatch_callbacks *cb_;
    ZvConfig &config_;
    int login_state_ = not_logged_in;
    int text_target_ = main_display;
    target_mode target_mode_ = no_popup;
    int channel_divert_ = 0;
    int status_report_pending_ = 0;
};
