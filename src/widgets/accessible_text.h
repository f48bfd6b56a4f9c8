#pragma once
// Accessible objects for the windows the client draws itself. wxWidgets
// has no accessibility on GTK, and a window it draws shows the screen
// reader an empty pane; xirr_expose_text gives such a window a GTK
// accessible object with a name, a role and AtkText over the text its
// source reports, so the screen reader can read it. The object is made
// when the toolkit first asks for the window's accessible object and goes
// with the window.
//
// User-interface thread only.

#include <string>

class wxWindow;

// The text a window shows to the screen reader, and its caret.
class xirr_accessible_text_source {
public:
    // UTF-8, lines separated by "\n".
    virtual std::string accessible_text() = 0;
    // Characters from the start of accessible_text().
    virtual long accessible_caret() = 0;

protected:
    ~xirr_accessible_text_source() = default;
};

// source must live as long as window. An editable window is an entry, a
// read-only one a text.
void xirr_expose_text(wxWindow *window, xirr_accessible_text_source *source, const char *name, bool editable);
// Tells the screen reader that an exposed window's text changed from
// before to its source's text now, and where the caret is.
void xirr_report_text_change(wxWindow *window, const std::string &before, const std::string &after, long caret);
// The name the screen reader says for any window.
void xirr_set_accessible_name(wxWindow *window, const char *name);
// A window the client draws as a push button, with its label as its name.
void xirr_set_accessible_button(wxWindow *window, const char *label);
