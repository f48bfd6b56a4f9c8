#pragma once
// The confirmations asked before quitting or disconnecting while a character
// is in the game: which of the five dialogs a request raises in which
// connection and login state, what each dialog says, what its buttons do,
// and the logoff sequences they send. The window code (exit_dialogs.h) builds
// the dialogs from this table and runs the actions.
//
// Dialogs are not modal, so one may stay open while the connection or the
// login state changes; a "Logoff Warning" left from an old session must not
// send "quit -f" to a new one. xirr_exit_dialog_watch says when to hide them.

#include <cstddef>

enum xirr_exit_dialog_id : int {
    XIRR_NO_EXIT_DIALOG = -1,
    XIRR_NEWBIE_QUIT_DIALOG,        // "Quit Tarn Hollow?"
    XIRR_SAVE_QUIT_DIALOG,          // "Save and Leave Tarn Hollow?"
    XIRR_PGM_EXIT_DIALOG,           // "Logoff Warning"
    XIRR_NEWBIE_DISCONNECT_DIALOG,  // "Disconnect Warning", creating a character
    XIRR_DISCONNECT_DIALOG,         // "Disconnect Warning", playing
    XIRR_EXIT_DIALOG_COUNT,
};

// What the player asked for.
enum xirr_exit_request : int {
    XIRR_REQUEST_SAVE_AND_QUIT,     // File, "Save and &Quit"
    XIRR_REQUEST_CLOSE,             // closing the main window (command id 5)
    XIRR_REQUEST_DISCONNECT,        // File, "&Disconnect"
};

// What a button does.
enum xirr_exit_action : int {
    XIRR_EXIT_NOTHING,              // no such button
    XIRR_EXIT_SHUTDOWN,             // the client's exit countdown
    XIRR_EXIT_FORCED_LOGOFF,        // xirr_forced_logoff, then wait for the server
    XIRR_EXIT_POLITE_LOGOFF,        // xirr_polite_logoff
    XIRR_EXIT_DISCONNECT,           // "//disconnect" without echo
};

struct xirr_exit_button {
    const char *label;              // with its mnemonic; null: no such button
    xirr_exit_action action;
    const char *log_line;           // written above debug level 1 when pressed
};

struct xirr_exit_dialog_text {
    const char *class_name;
    const char *title;
    const char *text;
    xirr_exit_button affirmative;   // the toolkit's OK id
    xirr_exit_button negative;      // the No id
    const char *cancel;             // only hides the dialog
};

extern const xirr_exit_dialog_text xirr_exit_dialog_texts[XIRR_EXIT_DIALOG_COUNT];

// The dialog a request raises; XIRR_NO_EXIT_DIALOG when the request runs at
// once (quit: the exit countdown; disconnect: "//disconnect"). Only a
// connected player who is creating a character (login state 1) or playing
// (2) is asked.
xirr_exit_dialog_id xirr_exit_dialog_for(xirr_exit_request request, int connected, int login_state);

// One line of a logoff sequence, processed as typed input.
struct xirr_logoff_line {
    const char *line;
    int echo;
};

// The forced logoff: an empty line ends anything half typed on the server,
// and the pair is sent twice in case a prompt swallows the first.
constexpr size_t XIRR_LOGOFF_LINES = 5;
extern const xirr_logoff_line xirr_forced_logoff[XIRR_LOGOFF_LINES];
// The polite logoff: the same, with plain "quit"; only the last is echoed.
extern const xirr_logoff_line xirr_polite_logoff[XIRR_LOGOFF_LINES];

// Remembers the connection and login state the dialogs were last checked in.
class xirr_exit_dialog_watch {
public:
    // 1 when the state differs from the one last noted (every open dialog
    // must then be hidden); notes the state either way.
    int changed(int connected, int login_state);

private:
    int connected_ = 0;
    int login_state_ = 0;
};
