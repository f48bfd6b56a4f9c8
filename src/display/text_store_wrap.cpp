// Word wrap of the scrollback store: breaking the current line when its
// width reaches the client width, and wrapping the laid-out text again for a
// new width or wrap setting.

#include "display/text_store.h"

#include <algorithm>
#include <utility>

namespace {

int printable_lead(const char *text, int length)
{
    int lead = 0;
    while (lead < length && text[lead] >= 0x20 && text[lead] <= 0x7e)
        lead++;
    return lead;
}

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

// Breaks line, the current line, which is at least as wide as the client
// width W. Characters are summed from the start; the one whose width makes
// the sum reach W (equality counts) overflows. The break goes after the last
// space before it (the space stays on this line), or else just
// before it. The rest of the line moves to a new current line. Returns 1,
// or 0 when the first character already overflows: such a line stays wider
// than the window.
int xirr_textctrl_store::split_line(xirr_textctrl_line *line)
{
    const int limit = last_width_;
    break_position fit, space;
    int sum = 0;
    bool overflow = false;
    for (xirr_textctrl_chunk *chunk = line->first; chunk && !overflow; chunk = chunk->next)
        overflow = scan_chunk(chunk, widths_, uniform_width_, limit, &sum, &fit, &space);
    if (!overflow || !fit.chunk)
        return 0;

    const break_position &at = space.chunk ? space : fit;
    xirr_textctrl_chunk *kept = at.chunk;
    xirr_textctrl_chunk *rest = kept->next;
    if (at.offset < kept->length) {
        xirr_textctrl_chunk *moved = take_chunk(LINE_CHUNK);
        moved->text = kept->text + at.offset;
        moved->length = kept->length - at.offset;
        moved->rgb = kept->rgb;
        moved->next = rest;
        rest = moved;
        moved->width = kept->width - (at.width - at.chunk_start);
        moved->printable_lead = kept->printable_lead > at.offset ? kept->printable_lead - at.offset
                                                                 : printable_lead(moved->text, moved->length);
        kept->length = at.offset;
        kept->width -= moved->width;
        kept->printable_lead = std::min(kept->printable_lead, at.offset);
    }
    kept->next = nullptr;
    line->tail = &kept->next;
    line->width = at.width;

    advance_line();
    xirr_textctrl_line *next_line = lines_[current_line_];
    next_line->first = rest;
    next_line->tail = &next_line->first;
    next_line->width = 0;
    for (xirr_textctrl_chunk *chunk = rest; chunk; chunk = chunk->next) {
        next_line->width = next_line->width > INT_MAX - chunk->width ? INT_MAX : next_line->width + chunk->width;
        next_line->tail = &chunk->next;
    }
    return 1;
}

// Whether a display line that is a whole logical line stays one line: it is
// not wrapped at all, or it is narrower than the client width (wrap only
// breaks a line once it reaches the width).
int xirr_textctrl_store::fits(const xirr_textctrl_line *line) const
{
    return !wrap_ || last_width_ <= 0 || line->width < last_width_;
}

// Lays the text out again for the current width and wrap setting, from the
// layout it has instead of from the master list: a logical line that is one
// display line and still fits keeps its record and only moves to its new
// index, the others are taken apart and wrapped again. Breaks depend only on
// the characters of a logical line, so the result is relayout()'s; kept
// lines cost a few nanoseconds each.
void xirr_textctrl_store::rewrap()
{
    std::vector<xirr_textctrl_line *> old;
    old.swap(lines_);
    lines_.assign(old.size(), nullptr);
    const int old_current = current_line_;
    current_line_ = 0;
    display_line_ = 0;
    int next = 0;   // where the next logical line starts in the new layout
    for (int first = 0; first <= old_current;) {
        int last = first;
        while (last < old_current && !old[last]->hard_end)
            last++;
        current_line_ = next;
        if (last == first && fits(old[first])) {
            grow_line_array(next);
            lines_[next] = std::exchange(old[first], nullptr);
        } else {
            rewrap_logical_line(&old[first], last - first + 1);
        }
        if (!locked_)
            display_line_ = current_line_;
        next = current_line_ + 1;
        first = last + 1;
    }
    // Records above the old current line were empty; the new layout makes
    // its own when it needs more.
    for (auto line = old.rbegin(); line != old.rend(); ++line)
        if (*line)
            release_line(*line);
}

// Takes apart the display lines of one logical line, joins the pieces that
// wrap split (adjacent text of one colour) and wraps the runs again from the
// current line on, in the old line records as far as they go.
void xirr_textctrl_store::rewrap_logical_line(xirr_textctrl_line **lines, int count)
{
    const int32_t hard_end = lines[count - 1]->hard_end;
    xirr_textctrl_chunk *runs = nullptr;
    xirr_textctrl_chunk *last = nullptr;
    for (int i = 0; i < count; i++) {
        for (xirr_textctrl_chunk *chunk = lines[i]->first; chunk;) {
            xirr_textctrl_chunk *next = chunk->next;
            if (last && last->text + last->length == chunk->text && last->rgb == chunk->rgb) {
                if (last->printable_lead == last->length)
                    last->printable_lead += chunk->printable_lead;
                last->length += chunk->length;
                last->width += chunk->width;
                chunk->next = nullptr;
                release_chunks(LINE_CHUNK, chunk);
            } else {
                chunk->next = nullptr;
                (last ? last->next : runs) = chunk;
                last = chunk;
            }
            chunk = next;
        }
    }
    // Last first: the pool gives them out again in this order.
    for (int i = count - 1; i >= 0; i--)
        release_line(std::exchange(lines[i], nullptr));
    ensure_line(current_line_);
    while (runs) {
        xirr_textctrl_chunk *next = runs->next;
        runs->next = nullptr;
        add_chunk(runs);
        runs = next;
    }
    lines_[current_line_]->hard_end = hard_end;
}
