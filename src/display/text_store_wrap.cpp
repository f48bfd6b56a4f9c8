// Word wrap of the scrollback store: breaking the current line when its
// width reaches the client width, and wrapping the laid-out text again for a
// new width or wrap setting.

#include "display/text_store.h"

#include "display/text_spans.h"

#include <algorithm>
#include <climits>

namespace {

// A place to break a line: just after a character that fits.
struct break_position {
    xirr_textctrl_chunk *chunk = nullptr;   // holds the character before the break
    int offset = 0;                         // in chunk, just after that character
    int width = 0;                          // pixels of the line up to the break
};

// Sums the character widths of chunk onto sum, recording in fit the last
// character that fits below limit and in space the last space among them.
// Returns true when a character of the chunk reaches limit (it overflows).
// With a fixed-width font (uniform_width, not 0) the chunk's printable lead
// (the characters before its first one that is not printable, as far as
// they can fit) is done by arithmetic and a backward search for a space,
// and only what follows it (usually nothing, or the CR of a line end)
// character by character.
bool scan_chunk(xirr_textctrl_chunk *chunk, const int *widths, int uniform_width, int limit, int *sum,
                break_position *fit, break_position *space)
{
    const char *text = chunk->text();
    const int length = chunk->length();
    const int start = *sum;
    int i = 0;
    if (uniform_width > 0) {
        // The k-th character overflows once k * w reaches limit - start, so
        // at most reach characters fit; the lead is counted one further, to
        // tell whether a printable character overflows.
        const int reach = (limit - start - 1) / uniform_width;
        const int lead = static_cast<int>(xirr_printable_span(text, static_cast<size_t>(std::min(length, reach + 1))));
        const int fitting = std::min(reach, lead);
        // Backwards: the last space is usually a word away.
        for (int at = fitting - 1; at >= 0; at--)
            if (text[at] == ' ') {
                *space = {chunk, at + 1, start + (at + 1) * uniform_width};
                break;
            }
        *sum = start + fitting * uniform_width;
        if (fitting > 0)
            *fit = {chunk, fitting, *sum};
        if (fitting < lead)
            return true;
        i = lead;
    }
    for (; i < length; i++) {
        const char c = text[i];
        const int w = widths[static_cast<unsigned char>(c)];
        if (w >= limit - *sum)
            return true;
        *sum += w;
        *fit = {chunk, i + 1, *sum};
        if (c == ' ')   // TABs were expanded to spaces on append
            *space = *fit;
    }
    return false;
}

}  // namespace

// Breaks line, which is at least as wide as the client width W and *width
// wide (its entry holds that capped). Characters are summed from the start;
// the one whose width makes the sum reach W (equality counts) overflows. The
// break goes after the last space before it (the space stays on this line),
// or else just before it. Returns the chunks after the break, for the next
// line, and their width in *width; 0 when the first character already
// overflows: such a line stays wider than the window.
uint32_t xirr_textctrl_store::split_line(xirr_textctrl_line *line, xirr_textctrl_chunk **last, long long *width)
{
    const int limit = last_width_;
    break_position fit, space;
    int sum = 0;
    bool overflow = false;
    for (xirr_textctrl_chunk *chunk = xirr_textctrl_chunk_at(line->first); chunk && !overflow;
         chunk = chunk->next_chunk())
        overflow = scan_chunk(chunk, widths_, uniform_width_, limit, &sum, &fit, &space);
    if (!overflow || !fit.chunk)
        return 0;

    const break_position &at = space.chunk ? space : fit;
    xirr_textctrl_chunk *kept = at.chunk;
    uint32_t rest = kept->next;
    if (at.offset < kept->length()) {
        const uint32_t index = take_chunk();
        xirr_textctrl_chunk *moved = xirr_textctrl_chunk_at(index);
        moved->set_text(kept->text() + at.offset, kept->length() - at.offset);
        moved->colour = kept->colour;
        moved->next = rest;
        rest = index;
        kept->set_text(kept->text(), at.offset);
    }
    kept->next = 0;
    *last = kept;
    line->width = static_cast<uint32_t>(at.width);
    *width -= at.width;
    return rest;
}

// Links chunks (a list, width pixels wide) to the end of line, whose last
// chunk is *last (null while it is empty), and breaks the line while it is
// too wide; each break continues on the empty line next_line gives, which
// may move the lines made before (line is not used after it). *last ends as
// the last chunk of the line the chunks end on. A line that is to be broken
// is never one whose entry holds a capped width: only lines without wrap
// and lines whose first character overflows grow that wide, and a re-wrap
// measures those again.
void xirr_textctrl_store::wrap_chunks(xirr_textctrl_line *line, xirr_textctrl_chunk **last, uint32_t chunks,
                                      long long width, next_line_fn next_line)
{
    for (;;) {
        (*last ? (*last)->next : line->first) = chunks;
        for (xirr_textctrl_chunk *chunk = xirr_textctrl_chunk_at(chunks); chunk; chunk = chunk->next_chunk())
            *last = chunk;
        width += line->width;
        line->width = xirr_textctrl_capped_width(width);
        if (!wrap_ || last_width_ <= 0 || width < last_width_)
            return;
        chunks = split_line(line, last, &width);
        if (!chunks)
            return;
        line = (this->*next_line)();
        *last = nullptr;
    }
}

xirr_textctrl_line *xirr_textctrl_store::next_current_line()
{
    advance_line();
    return &lines_[slot(current_line_)];
}

// Finds the last chunk of the current line after a re-wrap rebuilt it.
void xirr_textctrl_store::find_current_last()
{
    current_last_ = xirr_textctrl_chunk_at(lines_[slot(current_line_)].first);
    while (current_last_ && current_last_->next)
        current_last_ = current_last_->next_chunk();
}
