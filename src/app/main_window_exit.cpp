// The main window's ways out: quitting and disconnecting, with the
// confirmations asked while a character is in the game.
#include "app/main_window.h"

#include "foundation/debug_log.h"

void xirr_mw::system_shutdown_handler()
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("xirr_mw system_shutdown_handler.\n");
    // Nothing exits here; the request goes to exit_countdown_.
    exit_countdown_.request();
}

xirr_exit_dialog_id xirr_mw::exit_dialog_for(xirr_exit_request request)
{
    // The dialog is chosen from the request kind, whether the connection is up and the login
    // state.
    return xirr_exit_dialog_for(request, connection_.is_connected(), login_state());
}

void xirr_mw::verify_program_exit()
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("xirr_mw::verify_program_exit()\n");
    xirr_exit_dialog_id dialog = exit_dialog_for(XIRR_REQUEST_CLOSE);
    if (dialog == XIRR_NEWBIE_QUIT_DIALOG && xirr_debug_level > 1)
        xirr_debug_printf("xirr_mw::verify_program_exit() - raising dialog for newbie create mode\n");
    if (dialog == XIRR_PGM_EXIT_DIALOG)
        send_line("quit -check");
    if (dialog == XIRR_NO_EXIT_DIALOG)
        system_shutdown_handler();
    else
        raise_dialog(exit_dialogs_.get(dialog));
}

void xirr_mw::menu_file_save_and_quit()
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("xirr_mw::menu_file_save_and_quit()\n");
    xirr_exit_dialog_id dialog = exit_dialog_for(XIRR_REQUEST_SAVE_AND_QUIT);
    if (dialog == XIRR_NO_EXIT_DIALOG)
        system_shutdown_handler();
    else
        raise_dialog(exit_dialogs_.get(dialog));
}

void xirr_mw::menu_file_disconnect()
{
    xirr_exit_dialog_id dialog = exit_dialog_for(XIRR_REQUEST_DISCONNECT);
    if (dialog == XIRR_NO_EXIT_DIALOG)
        commands_.process_user_command("//disconnect", 0);
    else
        raise_dialog(exit_dialogs_.get(dialog));
}

void xirr_mw::raise_dialog(wxDialog *dialog)
{
    // A dialog id without a dialog shows nothing.
    if (!dialog)
        return;
    // A dialog of an earlier state must not stay beside this one.
    hide_stale_dialogs();
    wxPoint at = GetPosition();
    wxSize size = GetSize();
    wxSize dialog_size = dialog->GetSize();
    // Centres the dialog on the main window. For example, a window at x 100 that is 800 wide and a
    // dialog 300 wide give x = 100 + 250 = 350.
    dialog->Move(at.x + (size.x - dialog_size.x) / 2, at.y + (size.y - dialog_size.y) / 2);
    // A dialog that is already shown is hidden first, so the Show() that follows presents it again
    // at the centred place.
    if (dialog->IsShown())
        dialog->Hide();
    dialog->Show();
}

void xirr_mw::hide_stale_dialogs()
{
    // Hides every exit dialog only when the connection or login state differs from what the watch
    // last saw.
    if (exit_dialog_watch_.changed(connection_.is_connected(), login_state()))
        exit_dialogs_.hide_all();
}

void xirr_mw::run_exit_action(xirr_exit_action action)
{
    // Only the two logoff actions set a sequence; every other case returns inside the switch.
    const xirr_logoff_line *sequence = nullptr;
    switch (action) {
    case XIRR_EXIT_NOTHING:
        return;
    case XIRR_EXIT_SHUTDOWN:
        system_shutdown_handler();
        return;
    case XIRR_EXIT_DISCONNECT:
        commands_.process_user_command("//disconnect", 0);
        return;
    case XIRR_EXIT_FORCED_LOGOFF:
        sequence = xirr_forced_logoff;
        break;
    case XIRR_EXIT_POLITE_LOGOFF:
        sequence = xirr_polite_logoff;
        break;
    }
    // The server logs the character off and closes the connection; the
    // client stays.
    for (size_t i = 0; i < XIRR_LOGOFF_LINES; i++)
        commands_.process_user_command(sequence[i].line, sequence[i].echo);
}
