/*
 * Builds each confirmation from its table entry and routes its buttons. OK, and No when the entry
 * has one, call on_button with the matching table button. on_button logs the button, passes its
 * action to the owning window and hides the dialog. xirr_exit_dialogs keeps one dialog per id and
 * lets the window fetch one or hide them all.
 */
#include "app/exit_dialogs.h"

#include "app/main_window.h"
#include "foundation/debug_log.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

xirr_exit_dialog::xirr_exit_dialog(xirr_mw *owner, xirr_exit_dialog_id id)
    : wxDialog(owner, wxID_ANY, xirr_exit_dialog_texts[id].title), owner_(owner)
{
    // The reference points into the static table, so the lambdas below can look it up again by id
    // at any later time.
    const xirr_exit_dialog_text &text = xirr_exit_dialog_texts[id];
    wxBoxSizer *column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, text.text, wxDefaultPosition, wxDefaultSize,
                                 wxALIGN_CENTRE_HORIZONTAL),
                0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
    wxStdDialogButtonSizer *buttons = new wxStdDialogButtonSizer();
    buttons->AddButton(new wxButton(this, wxID_OK, text.affirmative.label));
    // The same null check guards the Bind below, so no handler exists for an absent button.
    if (text.negative.label)
        buttons->AddButton(new wxButton(this, wxID_NO, text.negative.label));
    // Cancel is given no handler here, so the toolkit's default handling applies to it.
    buttons->AddButton(new wxButton(this, wxID_CANCEL, text.cancel));
    buttons->Realize();
    column->Add(buttons, 0, wxALL | wxEXPAND, 5);
    SetSizerAndFit(column);

    Bind(wxEVT_BUTTON, [this, id](wxCommandEvent &) {
        on_button(xirr_exit_dialog_texts[id].affirmative);
    }, wxID_OK);
    if (text.negative.label)
        Bind(wxEVT_BUTTON, [this, id](wxCommandEvent &) {
            on_button(xirr_exit_dialog_texts[id].negative);
        }, wxID_NO);
}

void xirr_exit_dialog::on_button(const xirr_exit_button &button)
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("%s", button.log_line);
    // The action runs first and the dialog hides itself afterwards.
    owner_->run_exit_action(button.action);
    Hide();
}

void xirr_exit_dialogs::create(xirr_mw *owner)
{
    // No dialog is shown here; raise_dialog shows one later.
    for (int id = 0; id < XIRR_EXIT_DIALOG_COUNT; id++)
        dialogs_[id] = new xirr_exit_dialog(owner, static_cast<xirr_exit_dialog_id>(id));
}

wxDialog *xirr_exit_dialogs::get(xirr_exit_dialog_id id) const
{
    // Out-of-range ids, including XIRR_NO_EXIT_DIALOG (-1), give null, so xirr_exit_dialog_for's
    // result can be passed in directly.
    return id >= 0 && id < XIRR_EXIT_DIALOG_COUNT ? dialogs_[id] : nullptr;
}

void xirr_exit_dialogs::hide_all()
{
    // The null check makes hide_all harmless before create().
    for (wxDialog *dialog : dialogs_)
        if (dialog && dialog->IsShown())
            dialog->Hide();
}
