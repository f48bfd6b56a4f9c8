#pragma once
// The five exit and disconnect confirmations of the main window, built from
// exit_dialog_table.h. All are created hidden with the window, owned by it,
// and shown without blocking it (xirr_mw::raise_dialog). The affirmative and
// negative buttons hand their action to the window and hide the dialog; the
// cancel button, Escape and the close box only hide it (the toolkit's
// default for a dialog that is not modal).

#include "app/exit_dialog_table.h"

#include <wx/dialog.h>

class xirr_mw;

class xirr_exit_dialog : public wxDialog {
public:
    xirr_exit_dialog(xirr_mw *owner, xirr_exit_dialog_id id);

private:
    void on_button(const xirr_exit_button &button);

    xirr_mw *owner_;
};

class xirr_exit_dialogs {
public:
    // Creates the five dialogs, hidden, as children of owner.
    void create(xirr_mw *owner);
    // Null before create().
    wxDialog *get(xirr_exit_dialog_id id) const;
    void hide_all();

private:
    wxDialog *dialogs_[XIRR_EXIT_DIALOG_COUNT] = {};
};
