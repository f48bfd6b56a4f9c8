// File, "Save Logfile": the main display's scrollback saved as HTML or as
// plain text at a path the player picks.
#include "app/main_window.h"

#include "display/ansi_display_window.h"
#include "display/logfile_export.h"
#include "display/textctrl_window.h"
#include "foundation/ascii_text.h"
#include "foundation/bounded_text.h"

#include <wx/filedlg.h>

#include <ctime>
#include <string>

void xirr_mw::menu_save_logfile()
{
    wxFileDialog dialog(this, "Save Logfile", "", "",
                        "Save as HTML|*.html|Save as Plain Text|*.txt",
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The format follows the chosen filter, not the file's name.
    xirr_logfile_format format =
        dialog.GetFilterIndex() == 1 ? XIRR_LOGFILE_PLAIN_TEXT : XIRR_LOGFILE_HTML;
    // The file is the one chosen, by the file system's own name for it; the
    // player is told its ASCII form.
    std::wstring wide = dialog.GetPath().ToStdWstring();
    xirr_bounded_text shown;
    to_ascii_text(wide.c_str(), wide.size(), &shown);
    time_t now = time(nullptr);
    char when[64] = "";
    ctime_r(&now, when);

    xirr_textctrl_store &store = main_display_->text_control().store();
    store.lock();
    xirr_logfile_result result =
        xirr_save_logfile(dialog.GetPath().fn_str(), store, format, when);
    store.unlock();
    switch (result) {
    case XIRR_LOGFILE_SAVED:
        display_text(format == XIRR_LOGFILE_PLAIN_TEXT ? "\n\nPlain text log saved to file '"
                                                       : "\n\nHTML log saved to file '");
        display_text(shown.c_str());
        display_text("'.\n\n");
        break;
    case XIRR_LOGFILE_CANNOT_OPEN:
        display_text("\n\nError - unable to open file '");
        display_text(shown.c_str());
        display_text("'.\nLogfile was not saved!\n\n");
        break;
    case XIRR_LOGFILE_CANNOT_WRITE:
        display_text("\n\nError - unable to write file '");
        display_text(shown.c_str());
        display_text("'.\nLogfile was not saved!\n\n");
        break;
    }
    repaint_main_display();
}
