/*
 * Turns a window_create payload into a bounded popup definition. Four "\n"-ended lines are taken
 * in order, each cut to max_line; the name and title are made printable, the two size numbers are
 * clamped, the command is cut, and the remaining text is scanned for option words. A missing line
 * or an empty name is logged and returns 0.
 */
#include "widgets/popup_definition.h"

#include "foundation/debug_log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Makes every byte of text printable ASCII (toolkit labels and titles need
// valid text; the log and the character file need no control bytes).
void make_printable(std::string &text)
{
    for (char &c : text)
        if ((unsigned char)c < 32 || (unsigned char)c > 126)
            c = '?';
}

// The next "\n"-ended line of [*at, end), cut to max_line; 0 when no "\n"
// is left.
int next_line(const char **at, const char *end, std::string *line)
{
    // memchr is bounded by end, so the payload needs no terminating zero; a last line without "\n"
    // is left over for the options.
    const char *nl = static_cast<const char *>(memchr(*at, '\n', end - *at));
    if (!nl)
        return 0;
    size_t n = nl - *at;
    line->assign(*at, n < xirr_popup_definition::max_line ? n : xirr_popup_definition::max_line);
    *at = nl + 1;
    return 1;
}

// A count from the size line: unreadable becomes 0, and the result lies in
// 1..max; *clamped is set when the value had to change.
int bounded_count(const char **p, int max, int *clamped)
{
    char *end = nullptr;
    errno = 0;
    // strtol skips leading whitespace, so "80 25" reads 80 and leaves p at " 25" for the rows.
    long v = strtol(*p, &end, 10);
    if (end == *p)
        v = 0;
    *p = end;
    if (v < 1 || v > max || errno == ERANGE) {
        *clamped = 1;
        // Values above max, or too large for long, become max; zero, negative or unreadable ones
        // become 1. "900 0" gives 500 x 1.
        return v < 1 ? 1 : max;
    }
    return (int)v;
}

void missing(const char *what)
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("Error in xirr_popup_manager::create_window(), no %s.\n", what);
}

}  // namespace

std::string xirr_popup_name(const char *name, size_t length)
{
    if (!name)
        return std::string();
    std::string key(name, length < xirr_popup_definition::max_name ? length : xirr_popup_definition::max_name);
    make_printable(key);
    return key;
}

std::string xirr_popup_name(const char *name)
{
    return xirr_popup_name(name, name ? strnlen(name, xirr_popup_definition::max_name) : 0);
}

int xirr_parse_popup_definition(const char *payload, size_t length, xirr_popup_definition *out)
{
    static const char *const lines[] = {"name", "title", "size", "command"};
    std::string text[4];
    // A null payload is read as empty, so the first next_line fails and "name" is logged.
    const char *at = payload ? payload : "";
    const char *end = payload ? payload + length : at;
    for (int i = 0; i < 4; i++) {
        if (!next_line(&at, end, &text[i])) {
            missing(lines[i]);
            return 0;
        }
    }
    out->name = xirr_popup_name(text[0].data(), text[0].size());
    // The name is empty only when its line was: bytes are replaced, never removed.
    if (out->name.empty()) {
        missing("name");
        return 0;
    }
    out->title = text[1];
    make_printable(out->title);

    const char *p = text[2].c_str();
    int clamped = 0;
    out->columns = bounded_count(&p, xirr_popup_definition::max_columns, &clamped);
    out->rows = bounded_count(&p, xirr_popup_definition::max_rows, &clamped);
    if (clamped && xirr_debug_level > 1)
        xirr_debug_printf("Warning in xirr_popup_manager::create_window(), size '%.40s' of '%s' clamped "
                          "to %d x %d.\n", text[2].c_str(), out->name.c_str(), out->columns, out->rows);

    out->command = text[3].substr(0, xirr_popup_definition::max_command);

    // Everything after the fourth "\n", up to max_line bytes, holds the options. Unknown words are
    // ignored and repeated ones change nothing.
    std::string options(at, end - at < (long)xirr_popup_definition::max_line ? end - at
                                                                           : xirr_popup_definition::max_line);
    out->noscroll = out->nowrap = out->menuonly = 0;
    for (size_t i = 0; i < options.size();) {
        size_t j = options.find_first_of(" \t\r\n", i);
        if (j == std::string::npos)
            j = options.size();
        std::string word = options.substr(i, j - i);
        if (word == "noscroll")
            out->noscroll = 1;
        else if (word == "nowrap")
            out->nowrap = 1;
        else if (word == "menuonly")
            out->menuonly = 1;
        // j + 1 steps over the separator; adjacent separators give empty words, which match no
        // option.
        i = j + 1;
    }
    return 1;
}
