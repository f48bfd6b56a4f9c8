#pragma once
// The logfile export: the text of a display's scrollback store (everything
// it has shown, as shown, with the attribute and colour code each run was
// shown in) written as an HTML page that keeps the colours or as plain
// text: the chunks in line order, a line feed at every hard line end. Text
// of one class goes in one span, and game text is escaped for HTML ("<",
// ">", "&" and both quotes), so a server line can never become markup in
// the player's browser. Callers hold the store's lock.
//
// A save replaces the target as a whole through a temporary file beside it
// (config/atomic_file.h): every write and the close are checked, and a
// failure leaves no file behind and an older file at the path untouched.
//
// The style sheet always has the colours of the "default" scheme, whatever
// scheme the display used. User-interface thread only.

#include "display/text_store.h"

#include <cstdio>

enum xirr_logfile_format : int {
    XIRR_LOGFILE_HTML = 0,         // the first filter of the save dialog
    XIRR_LOGFILE_PLAIN_TEXT = 1,   // the second
};

enum xirr_logfile_result : int {
    XIRR_LOGFILE_SAVED,
    XIRR_LOGFILE_CANNOT_OPEN,      // no file could be created beside the path
    XIRR_LOGFILE_CANNOT_WRITE,     // a write, the flush or the rename failed
};

// The CSS class of a run: "b" (attribute 4) or "d" (attribute 8) before
// the colour name (codes 0 and 0x37 white, 0x31 red, 0x32 green, 0x33
// yellow, 0x34 blue, 0x35 purple, 0x36 cyan). Any other colour code gives
// "bogus" (logged above level 1).
const char *xirr_logfile_html_class(int attribute, int colour_code);

// Writes the HTML page of the store's text to out; when is the title's time
// in ctime form. Returns 1, or 0 when the stream reported an error.
int xirr_write_logfile_html(FILE *out, const xirr_textctrl_store &store, const char *when);
// Writes the store's text, nothing else. Returns 1, or 0 on a stream error.
int xirr_write_logfile_plain(FILE *out, const xirr_textctrl_store &store);

// Saves the store's text in format to path; when as above (HTML only).
xirr_logfile_result xirr_save_logfile(const char *path, const xirr_textctrl_store &store,
                                      xirr_logfile_format format, const char *when);
