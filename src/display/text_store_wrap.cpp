// Word wrap of the scrollback store: breaking the current line when its
// width reaches the client width, and wrapping the laid-out text again for a
// new width or wrap setting.

#include "display/text_store.h"

#include "display/text_spans.h"

#include <algorithm>
#include <utility>

namespace {

// A place to break a line: just after a character that fits.
struct break_position {
    xirr_textctrl_chunk *chunk = nullptr;   // holds the character before the break
    int offset = 0;                         // in chunk, just after that character
    int width = 0;                          // pixels of the line up to the break
    int chunk_start = 0;                    // pixels of the line before chunk
};

// Sums the character widths of chunk onto sum, recording in fit the last
// character that fits below limit and in space the last space among them.
// Returns true when a character of the chunk reaches limit (it overflows).
// With a fixed-width font (uniform_width, not 0) the chunk's printable lead
// is done by arithmetic and a backward search for a space, and only what
// follows it (usually nothing, or the CR of a line end) character by
// character.
bool scan_chunk(xirr_textctrl_chunk *chunk, const int *widths, int uniform_width, int limit, int *sum,
                break_position *fit, break_position *space)
{
    const int start = *sum;
    int i = 0;
    if (uniform_width > 0 && chunk->printable_lead > 0) {
        // The k-th character overflows once k * w reaches limit - start.
        const int lead = chunk->printable_lead;
        const int fitting = std::min((limit - start - 1) / uniform_width, lead);
        // Backwards: the last space is usually a word away.
        for (int at = fitting - 1; at >= 0; at--)
            if (chunk->text[at] == ' ') {
                *space = {chunk, at + 1, start + (at + 1) * uniform_width, start};
                break;
            }
        *sum = start + fitting * uniform_width;
        if (fitting > 0)
            *fit = {chunk, fitting, *sum, start};
        if (fitting < lead)
            return true;
        i = lead;
    }
    for (; i < chunk->length; i++) {
        const char c = chunk->text[i];
        const int w = widths[static_cast<unsigned char>(c)];
        if (w >= limit - *sum)
            return true;
        *sum += w;
        *fit = {chunk, i + 1, *sum, start};
        if (c == ' ')   // TABs were expanded to spaces on append
            *space = *fit;
    }
    return false;
}

}  // namespace

// Breaks line, which is at least as wide as the client width W. Characters
// are summed from the start; the one whose width makes the sum reach W
// (equality counts) overflows. The break goes after the last space before it
// (the space stays on this line), or else just before it. Returns the chunks
// after the break, for the next line; null when the first character already
// overflows: such a line stays wider than the window.
xirr_textctrl_chunk *xirr_textctrl_store::split_line(xirr_textctrl_line *line, xirr_textctrl_chunk **last)
{
    const int limit = last_width_;
    break_position fit, space;
    int sum = 0;
    bool overflow = false;
    for (xirr_textctrl_chunk *chunk = line->first; chunk && !overflow; chunk = chunk->next)
        overflow = scan_chunk(chunk, widths_, uniform_width_, limit, &sum, &fit, &space);
    if (!overflow || !fit.chunk)
        return nullptr;

    const break_position &at = space.chunk ? space : fit;
    xirr_textctrl_chunk *kept = at.chunk;
    xirr_textctrl_chunk *rest = kept->next;
    if (at.offset < kept->length) {
        xirr_textctrl_chunk *moved = take_chunk();
        moved->text = kept->text + at.offset;
        moved->length = kept->length - at.offset;
        moved->rgb = kept->rgb;
        moved->attribute = kept->attribute;
        moved->colour_code = kept->colour_code;
        moved->next = rest;
        rest = moved;
        moved->width = kept->width - (at.width - at.chunk_start);
        moved->printable_lead = static_cast<int16_t>(kept->printable_lead > at.offset
                                                         ? kept->printable_lead - at.offset
                                                         : xirr_printable_span(moved->text, static_cast<size_t>(moved->length)));
        kept->length = at.offset;
        kept->width -= moved->width;
        kept->printable_lead = static_cast<int16_t>(std::min<int>(kept->printable_lead, at.offset));
    }
    kept->next = nullptr;
    *last = kept;
    line->width = at.width;
    return rest;
}

// Links chunks (a list) to the end of line, whose last chunk is *last (null
// while it is empty), and breaks the line while it is too wide; each break
// continues on the empty line next_line gives, which may move the lines
// made before (line is not used after it). *last ends as the last chunk of
// the line the chunks end on.
void xirr_textctrl_store::wrap_chunks(xirr_textctrl_line *line, xirr_textctrl_chunk **last,
                                      xirr_textctrl_chunk *chunks, next_line_fn next_line)
{
    for (;;) {
        (*last ? (*last)->next : line->first) = chunks;
        for (; chunks; chunks = chunks->next) {
            line->width = xirr_textctrl_add_width(line->width, chunks->width);
            *last = chunks;
        }
        if (!wrap_ || last_width_ <= 0 || line->width < last_width_)
            return;
        chunks = split_line(line, last);
        if (!chunks)
            return;
        line = (this->*next_line)();
        *last = nullptr;
    }
}

// Links chunk to the current line, wrapping onto new current lines.
void xirr_textctrl_store::add_chunk(xirr_textctrl_chunk *chunk)
{
    wrap_chunks(&lines_[slot(current_line_)], &current_last_, chunk, &xirr_textctrl_store::next_current_line);
}

xirr_textctrl_line *xirr_textctrl_store::next_current_line()
{
    advance_line();
    return &lines_[slot(current_line_)];
}

// Finds the last chunk of the current line after a re-wrap rebuilt it.
void xirr_textctrl_store::find_current_last()
{
    current_last_ = lines_[slot(current_line_)].first;
    while (current_last_ && current_last_->next)
        current_last_ = current_last_->next;
}
