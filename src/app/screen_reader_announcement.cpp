#include "app/screen_reader_announcement.h"

#include <gtk/gtk.h>
#include <wx/stattext.h>

xirr_screen_reader_announcement::xirr_screen_reader_announcement(wxWindow *parent)
    : label_(new wxStaticText(parent, wxID_ANY, "", wxPoint(0, 0), wxSize(1, 1), wxST_NO_AUTORESIZE))
{
    AtkObject *accessible = gtk_widget_get_accessible(label_->GetHandle());
    atk_object_set_role(accessible, ATK_ROLE_NOTIFICATION);
    atk_object_set_name(accessible, "Game text");
}

xirr_screen_reader_announcement::~xirr_screen_reader_announcement()
{
    label_->Destroy();
}

void xirr_screen_reader_announcement::say(const std::vector<xirr_spoken_line> &lines)
{
    std::string text;
    for (const xirr_spoken_line &line : lines)
        text += (text.empty() ? "" : "\n") + line.text;
    AtkObject *accessible = gtk_widget_get_accessible(label_->GetHandle());
    atk_object_set_name(accessible, text.c_str());
    atk_object_notify_state_change(accessible, ATK_STATE_SHOWING, TRUE);
}
