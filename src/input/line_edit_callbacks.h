#pragma once
// How the command input line reaches the window it lives in: an interface
// the main window implements. Every operation is pure, so a window that
// leaves one out does not compile. Without a window (a null pointer) the
// calls do nothing and a query answers 0. All calls come on the
// user-interface thread.

// The text displays the line scrolls and unlocks.
enum xirr_display_target {
    XIRR_MAIN_DISPLAY,
    XIRR_CHANNEL_DISPLAY,   // the display of the current channel tab, if any
};

enum xirr_display_op {
    XIRR_DISPLAY_IS_LOCKED,           // 1 while scroll lock holds the display
    XIRR_DISPLAY_FOLLOW_IF_LOCKED,    // back to following new text
    XIRR_DISPLAY_LOCK_IF_FOLLOWING,   // scroll lock on
    XIRR_DISPLAY_SCROLL_LINES,        // amount: lines, negative is back
    XIRR_DISPLAY_SCROLL_PAGES,        // amount: pages, negative is back
    XIRR_DISPLAY_HAS_SELECTION,       // 1 when text is selected on it
    XIRR_DISPLAY_CLEAR_SELECTION,
};

// What the player asks of the screen-reader mode.
enum xirr_reader_request {
    XIRR_READER_STOP,            // stop speaking (also on Enter)
    XIRR_READER_PREVIOUS_LINE,   // the review of the main display's lines
    XIRR_READER_CURRENT_LINE,
    XIRR_READER_NEXT_LINE,
    XIRR_READER_LAST_LINE,
    XIRR_READER_STATUS,          // the gauges, the time and the ping
};

class xirr_line_edit_callbacks {
public:
    // Runs a line as a command (`process_user_command`): typed lines and
    // walking words with echo 1, function-key aliases with echo 0.
    virtual void process_command(const char *line, int echo) = 0;
    // Sends line and a line feed to the server (`send_line`): the break
    // line "\x03" and the abort line "\x1a".
    virtual void send_line(const char *line) = 0;
    // The login state: 0 not logged in, 1 creating, 2 playing, 3 logging off.
    virtual int login_state() = 0;
    // An operation on a display; the answer of a query, else 0.
    virtual int display(xirr_display_target target, xirr_display_op op, int amount) = 0;
    // The process-wide main text font size, in points, and a change of it
    // applied to the main text font and every window using it.
    virtual int font_size() = 0;
    virtual void set_font_size(int points) = 0;
    // Opens or closes popup window number (1 to 10).
    virtual void toggle_popup(int number) = 0;
    // The automap one step larger (+1) or smaller (-1).
    virtual void resize_automap(int step) = 0;
    // The input line took the focus back from another window: the next main
    // tick gives it the focus again (the focus return flag).
    virtual void focus_returned() = 0;
    // A request of the screen-reader mode; nothing while it is off.
    virtual void screen_reader(xirr_reader_request request) = 0;

protected:
    ~xirr_line_edit_callbacks() = default;
};
