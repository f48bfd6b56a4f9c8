/*
 * Announces batches of game lines through four one-pixel labels under parent, each exposed to
 * accessibility as a notification. say joins a batch with newlines, renames the next label in turn
 * and reports it as showing. The destructor destroys all four labels.
 */
#include "app/screen_reader_announcement.h"

#include <gtk/gtk.h>
#include <wx/stattext.h>

namespace {

AtkObject *accessible(wxStaticText *label)
{
    return gtk_widget_get_accessible(label->GetHandle());
}

}  // namespace

xirr_screen_reader_announcement::xirr_screen_reader_announcement(wxWindow *parent)
{
    for (wxStaticText *&label : labels_) {
        label = new wxStaticText(parent, wxID_ANY, "", wxPoint(0, 0), wxSize(1, 1), wxST_NO_AUTORESIZE);
        atk_object_set_role(accessible(label), ATK_ROLE_NOTIFICATION);
        atk_object_set_name(accessible(label), "Game text");
    }
}

xirr_screen_reader_announcement::~xirr_screen_reader_announcement()
{
    for (wxStaticText *label : labels_)
        label->Destroy();
}

void xirr_screen_reader_announcement::say(const std::vector<xirr_spoken_line> &lines)
{
    std::string text;
    for (const xirr_spoken_line &line : lines)
        text += (text.empty() ? "" : "\n") + line.text;
    AtkObject *announcement = accessible(labels_[next_]);
    next_ = (next_ + 1) % labels_.size();
    atk_object_set_name(announcement, text.c_str());
    atk_object_notify_state_change(announcement, ATK_STATE_SHOWING, TRUE);
}
