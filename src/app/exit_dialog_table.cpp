/*
 * Holds the data behind the exit confirmations: one text entry per dialog id, and two five-line
 * logoff scripts. xirr_exit_dialog_for picks a dialog id from the request and the connection and
 * login state. xirr_exit_dialog_watch tells the caller when that state has moved, so open dialogs
 * can be hidden. The table is indexed directly by xirr_exit_dialog_id, so entries must stay in the
 * enum's order.
 */
#include "app/exit_dialog_table.h"

// Each entry sits at the index of its enum value. A null negative label means the dialog gets no
// No button. The cancel entry is only a label, with no action.
const xirr_exit_dialog_text xirr_exit_dialog_texts[XIRR_EXIT_DIALOG_COUNT] = {
    {"xirr_newbie_quit_dialog", "Quit Tarn Hollow?",
     "Your new character is not yet fully created.\nIf you quit now, your work may be lost.\n\n"
     "Are you sure?",
     {"&Quit", XIRR_EXIT_SHUTDOWN, "xirr_newbie_quit_dialog::quit_handler()\n"},
     {nullptr, XIRR_EXIT_NOTHING, nullptr},
     "&Cancel"},
    {"xirr_save_quit_dialog", "Save and Leave Tarn Hollow?", "Log off and save your character?",
     {"&Save and Quit", XIRR_EXIT_FORCED_LOGOFF, "xirr_save_quit_dialog::logoff_handler()\n"},
     {nullptr, XIRR_EXIT_NOTHING, nullptr},
     "&Cancel"},
    {"xirr_pgm_exit_dialog", "Logoff Warning",
     "You are currently connected to the game.\n\nLog off and save your character?",
     {"&Logoff", XIRR_EXIT_FORCED_LOGOFF, "xirr_pgm_exit_dialog::logoff_handler()\n"},
     {"&Exit Program", XIRR_EXIT_SHUTDOWN, "xirr_pgm_exit_dialog::quit_handler()\n"},
     "&Cancel"},
    {"xirr_newbie_disconnect_dialog", "Disconnect Warning",
     "If you disconnect now, your new character may be lost!\n\nAre you sure?",
     {"&Disconnect", XIRR_EXIT_DISCONNECT,
      "xirr_newbie_disconnect_dialog::disconnect_handler()\n"},
     {nullptr, XIRR_EXIT_NOTHING, nullptr},
     "&Cancel"},
    {"xirr_disconnect_dialog", "Disconnect Warning",
     "You are currently connected to the game.\n\n"
     "If possible, you should 'recall' and 'quit'\n"
     "to log off your character instead of disconnecting.\n"
     "Otherwise, your character may be stranded in\n"
     "the game world without you controlling it.\n\n"
     "To try to log off the game, click the 'Logoff' button.\n"
     "If you really just want to disconnect, click 'Disconnect'.",
     {"&Logoff", XIRR_EXIT_POLITE_LOGOFF, "xirr_disconnect_dialog::logoff_handler()\n"},
     {"&Disconnect", XIRR_EXIT_DISCONNECT, "xirr_disconnect_dialog::disconnect_handler()\n"},
     "&Cancel"},
};

// Every line has echo 0, so nothing of the forced script is echoed.
const xirr_logoff_line xirr_forced_logoff[XIRR_LOGOFF_LINES] = {
    {"", 0}, {"recall", 0}, {"quit -f", 0}, {"recall", 0}, {"quit -f", 0},
};

// The only differences from the forced script are plain "quit" instead of "quit -f" and the echo
// flag on the last line.
const xirr_logoff_line xirr_polite_logoff[XIRR_LOGOFF_LINES] = {
    {"", 0}, {"recall", 0}, {"quit", 0}, {"recall", 0}, {"quit", 1},
};

xirr_exit_dialog_id xirr_exit_dialog_for(xirr_exit_request request, int connected, int login_state)
{
    // Any other login state, for example 0, gets no dialog, and neither does a disconnected
    // client.
    enum { creating_character = 1, playing = 2 };
    // Example: connected, login_state 2 and XIRR_REQUEST_CLOSE gives XIRR_PGM_EXIT_DIALOG; the
    // same request while disconnected gives XIRR_NO_EXIT_DIALOG.
    if (!connected || (login_state != creating_character && login_state != playing))
        return XIRR_NO_EXIT_DIALOG;
    // Creating a character picks the newbie variant in each case; save-and-quit and close share
    // the newbie quit dialog.
    int creating = login_state == creating_character;
    switch (request) {
    case XIRR_REQUEST_SAVE_AND_QUIT:
        return creating ? XIRR_NEWBIE_QUIT_DIALOG : XIRR_SAVE_QUIT_DIALOG;
    case XIRR_REQUEST_CLOSE:
        return creating ? XIRR_NEWBIE_QUIT_DIALOG : XIRR_PGM_EXIT_DIALOG;
    case XIRR_REQUEST_DISCONNECT:
        return creating ? XIRR_NEWBIE_DISCONNECT_DIALOG : XIRR_DISCONNECT_DIALOG;
    }
    // Reached only for a request value outside the three enumerators.
    return XIRR_NO_EXIT_DIALOG;
}

int xirr_exit_dialog_watch::changed(int connected, int login_state)
{
    // The new state is compared before it is stored. The first call reports a change unless it
    // sees 0 and 0, the initial values.
    int differs = connected != connected_ || login_state != login_state_;
    connected_ = connected;
    login_state_ = login_state;
    return differs;
}
