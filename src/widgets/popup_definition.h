#pragma once
// A popup window as the server defines it with "window_create": five lines
// separated by "\n" (name, title, "columns rows", open command, options).
// Every part comes from the server, so each is bounded here before a window
// is made of it: names and titles are cut and made printable, the size is
// clamped, the command is cut. The popup manager builds its windows from the
// result; nothing here touches a window.

#include <cstddef>
#include <string>

struct xirr_popup_definition {
    static constexpr int max_columns = 500;
    static constexpr int max_rows = 500;
    // A name is the key of the popup's saved record, which keeps this much.
    static constexpr size_t max_name = 99;
    static constexpr size_t max_line = 5999;
    static constexpr size_t max_command = 400;

    std::string name;      // 1..max_name printable characters
    std::string title;     // at most max_line printable characters
    int columns = 1;       // 1..max_columns
    int rows = 1;          // 1..max_rows
    std::string command;   // at most max_command characters
    int noscroll = 0;      // the display has no scroll bar
    int nowrap = 0;        // the display does not wrap lines
    int menuonly = 0;      // no button in the bar, a menu entry only
};

// Parses a "window_create" payload of length bytes into *out. Returns 1, or
// 0 when one of the first four lines lacks its "\n" or the name is empty
// (logged above level 1; *out is then unspecified). A size outside
// 1..max_columns / 1..max_rows, or unreadable, is clamped and logged.
int xirr_parse_popup_definition(const char *payload, size_t length, xirr_popup_definition *out);

// A popup's name as it is stored, shown and compared: cut to max_name bytes,
// every byte outside printable ASCII replaced by '?'. Null gives "".
std::string xirr_popup_name(const char *name, size_t length);
std::string xirr_popup_name(const char *name);
