/*
 * Writes a display's stored text to a file as an HTML page or as plain text. Both writers walk the
 * store through for_each_piece, one call per chunk plus one per hard line end; the HTML writer
 * maps each chunk's attribute and colour code to a CSS class, opens a new span only when the class
 * changes, and escapes the text. xirr_save_logfile writes through an atomic file and commits it
 * only when the writer reported no stream error.
 */
#include "display/logfile_export.h"

#include "config/atomic_file.h"
#include "foundation/debug_log.h"

#include <cstring>

namespace {

// Row indexes into class_names.
enum { INTENSITY_NONE, INTENSITY_BRIGHT, INTENSITY_DIM };

// Rows by colour code 0x31..0x37, then white again for code 0.
const char *const class_names[3][8] = {
    {"red", "green", "yellow", "blue", "purple", "cyan", "white", "white"},
    {"bred", "bgreen", "byellow", "bblue", "bpurple", "bcyan", "bwhite", "bwhite"},
    {"dred", "dgreen", "dyellow", "dblue", "dpurple", "dcyan", "dwhite", "dwhite"},
};

// The style sheet: class and "default" scheme colour, in the page's order.
struct style_line {
    // Padded so the selectors line up in the written style sheet.
    const char *selector;
    unsigned rgb;
};
const style_line style_lines[] = {
    {".dwhite  ", 0x606060}, {".white   ", 0xa0a0a0}, {".bwhite  ", 0xffffff},
    {".dred    ", 0x550000}, {".red     ", 0xaa0000}, {".bred    ", 0xff5555},
    {".dyellow ", 0x774000}, {".yellow  ", 0xaa8800}, {".byellow ", 0xffff55},
    {".dgreen  ", 0x005500}, {".green   ", 0x00aa00}, {".bgreen  ", 0x55ff55},
    {".dcyan   ", 0x008060}, {".cyan    ", 0x0080aa}, {".bcyan   ", 0x40ffff},
    {".dblue   ", 0x000088}, {".blue    ", 0x0000cc}, {".bblue   ", 0x5050ff},
    {".dpurple ", 0x550088}, {".purple  ", 0xaa00cc}, {".bpurple ", 0xff40ff},
};

const char *html_entity(char c)
{
    switch (c) {
    case '<': return "&lt;";
    case '>': return "&gt;";
    case '&': return "&amp;";
    case '"': return "&quot;";
    case '\'': return "&#39;";
    }
    return nullptr;
}

// Writes length bytes of text with the markup characters as entities;
// spans without one go out in one write.
void write_escaped(FILE *out, const char *text, size_t length)
{
    size_t start = 0;
    for (size_t i = 0; i < length; i++) {
        // Example: "a<b" is written as "a", then "&lt;", then "b".
        const char *entity = html_entity(text[i]);
        if (!entity)
            continue;
        fwrite(text + start, 1, i - start, out);
        fputs(entity, out);
        start = i + 1;
    }
    // The tail after the last entity, or the whole text when there was none.
    fwrite(text + start, 1, length - start, out);
}

// Calls piece(text, length, chunk) for every chunk of the store in line
// order and piece("\n", 1, null) at every hard line end.
template <typename piece_fn>
void for_each_piece(const xirr_textctrl_store &store, piece_fn piece)
{
    for (int i = 0; i <= store.current_line(); i++) {
        const xirr_textctrl_line *line = store.line(i);
        for (const xirr_textctrl_chunk *chunk = line->first_chunk(); chunk; chunk = chunk->next_chunk())
            piece(chunk->text(), static_cast<size_t>(chunk->length()), chunk);
        if (line->hard_end)
            piece("\n", 1, nullptr);
    }
}

}  // namespace

const char *xirr_logfile_html_class(int attribute, int colour_code)
{
    int column;
    // Code 0 takes the eighth column, which repeats white, so codes 0 and 0x37 give the same
    // class.
    if (colour_code == 0)
        column = 7;
    else if (colour_code >= 0x31 && colour_code <= 0x37)
        column = colour_code - 0x31;
    else {
        if (xirr_debug_level > 1)
            xirr_debug_printf("error in render_get_html_color() - bad color '%d'?\n", colour_code);
        return "bogus";
    }
    // Attributes other than 4 and 8 use the plain row. Example: attribute 4, code 0x33 gives row
    // 1, column 2, "byellow".
    int row = attribute == 4 ? INTENSITY_BRIGHT : attribute == 8 ? INTENSITY_DIM : INTENSITY_NONE;
    return class_names[row][column];
}

int xirr_write_logfile_html(FILE *out, const xirr_textctrl_store &store, const char *when)
{
    fputs("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n", out);
    fprintf(out, "<html>\n<head>\n<title>Tarn Hollow Logfile - %s</title>\n", when ? when : "");
    fputs("<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n", out);
    fputs("<style type=\"text/css\">\n", out);
    fputs("body     {background-color:#000000}\n", out);
    // One rule per entry of style_lines, each colour as six hex digits.
    for (const style_line &line : style_lines)
        fprintf(out, "%s{color:%06x}\n", line.selector, line.rgb);
    fputs("</style>\n</head>\n<body><pre><tt>\n", out);
    // Line feeds show no colour: they stay in the span before them.
    const char *open_class = nullptr;
    for_each_piece(store, [&](const char *text, size_t length, const xirr_textctrl_chunk *chunk) {
        // A line feed has no chunk and keeps the open class, so it joins the span before it.
        const char *css = open_class;
        if (chunk) {
            const xirr_textctrl_store::attributes stamped = store.attributes_of(chunk);
            css = xirr_logfile_html_class(stamped.attribute, stamped.colour_code);
        }
        // css is null only when a line feed comes before any chunk; that case opens a white span.
        if (!css || !open_class || strcmp(css, open_class) != 0) {
            if (open_class)
                fputs("</span>", out);
            open_class = css ? css : "white";
            fprintf(out, "<span class=\"%s\">", open_class);
        }
        write_escaped(out, text, length);
    });
    if (open_class)
        fputs("</span>", out);
    fputs("\n</tt></pre></body>\n</html>\n", out);
    // The stream's error flag stays set after a failed write, so this one check covers every write
    // above.
    return !ferror(out);
}

int xirr_write_logfile_plain(FILE *out, const xirr_textctrl_store &store)
{
    for_each_piece(store, [out](const char *text, size_t length, const xirr_textctrl_chunk *) {
        fwrite(text, 1, length, out);
    });
    return !ferror(out);
}

xirr_logfile_result xirr_save_logfile(const char *path, const xirr_textctrl_store &store,
                                      xirr_logfile_format format, const char *when)
{
    xirr_atomic_file file(path);
    if (!file.stream())
        return XIRR_LOGFILE_CANNOT_OPEN;
    // Any format other than plain text is written as HTML.
    int written = format == XIRR_LOGFILE_PLAIN_TEXT
                      ? xirr_write_logfile_plain(file.stream(), store)
                      : xirr_write_logfile_html(file.stream(), store, when);
    if (!written) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in xirr_save_logfile(), cannot write '%s'.\n", path);
        return XIRR_LOGFILE_CANNOT_WRITE;
    }
    // commit runs only after the writer succeeded, and its own failure is reported as a write
    // failure too.
    if (!file.commit())
        return XIRR_LOGFILE_CANNOT_WRITE;
    return XIRR_LOGFILE_SAVED;
}
