// Wrapping the laid-out text of the scrollback store again for a new width,
// wrap setting or font: from the bottom up, one logical line at a time, the
// lines in view at once and the rest in steps (a new font: all at once).
//
// While a re-wrap is under way the line array holds, in this order: the
// lines still in the old layout, a gap of empty entries, and the lines wrapped
// again. Each logical line taken from the end of the old part goes to the
// front of the wrapped part, so the current line and the lines in view are
// right from the first step and only the indices of the lines below the old
// part change as it shrinks. Breaks depend only on the characters of a
// logical line, so the finished layout is the one a full re-layout gives.

#include "display/text_store.h"

#include <algorithm>
#include <climits>
#include <utility>

// Whether a display line that is a whole logical line stays one line: it is
// not wrapped at all, or it is narrower than the client width (wrap only
// breaks a line once it reaches the width).
int xirr_textctrl_store::fits(const xirr_textctrl_line *line) const
{
    return !wrap_ || last_width_ <= 0 || static_cast<int>(line->width) < last_width_;
}

// Starts a re-wrap of every line (one under way is closed as it stands: its
// layout is mixed but each logical line is whole), wraps the lines in view
// and does a first step.
void xirr_textctrl_store::begin_rewrap()
{
    close_gap();
    old_lines_ = current_line_ + 1;
    display_line_ = 0;
    const int in_view = lines_in_view();
    while (old_lines_ > 0 && current_line_ + 1 - old_lines_ < in_view)
        rewrap_logical_line();
    rewrap_lines(rewrap_step_);
    find_current_last();
}

// Wraps the old part's last logical lines again until lines of it are taken
// on (a logical line is done whole) or none are left, then closes the gap.
// Returns 1 while old lines remain.
int xirr_textctrl_store::rewrap_lines(int lines)
{
    const int stop = old_lines_ > lines ? old_lines_ - lines : 0;
    while (old_lines_ > stop)
        rewrap_logical_line();
    if (!locked_)
        display_line_ = current_line_;
    if (old_lines_ > 0)
        return 1;
    close_gap();
    return 0;
}

int xirr_textctrl_store::continue_rewrap()
{
    int more;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (!old_lines_)
            return 0;
        more = rewrap_lines(rewrap_step_);
    }
    run_reset_hook();
    return more;
}

void xirr_textctrl_store::finish_rewrap()
{
    if (old_lines_)
        rewrap_lines(INT_MAX);
}

// Moves the old part's last logical line to the front of the wrapped part:
// a line that stays one line moves as it is; the others are taken apart, the
// pieces that wrap split joined again (adjacent text of one colour), and
// wrapped anew into line records taken in their place.
void xirr_textctrl_store::rewrap_logical_line()
{
    const int last = old_lines_ - 1;
    int first = last;
    while (first > 0 && !lines_[first - 1].hard_end)
        first--;
    if (first == last && fits(&lines_[last])) {
        old_lines_--;
        if (gap_ > 0)
            lines_[last + gap_] = std::exchange(lines_[last], xirr_textctrl_line());
        return;
    }

    const int count = last - first + 1;
    const int end = current_line_ + gap_ + 1;   // past the last entry in use
    const uint32_t hard_end = lines_[last].hard_end;
    uint32_t runs = 0;
    xirr_textctrl_chunk *run = nullptr;
    long long width = 0;   // of the whole logical line: a capped line width is measured
    for (int i = first; i <= last; i++) {
        width += lines_[i].width < INT_MAX ? lines_[i].width : measure_chunks(lines_[i].first_chunk());
        for (uint32_t index = lines_[i].first; index;) {
            xirr_textctrl_chunk *chunk = xirr_textctrl_chunk_at(index);
            const uint32_t next = chunk->next;
            chunk->next = 0;
            if (run && run->text() + run->length() == chunk->text() && run->colour == chunk->colour) {
                run->set_text(run->text(), run->length() + chunk->length());
                release_chunks(index);
            } else {
                (run ? run->next : runs) = index;
                run = chunk;
            }
            index = next;
        }
    }
    for (int i = first; i <= last; i++)
        lines_[i] = xirr_textctrl_line();
    old_lines_ = first;
    gap_ += count;

    rewrapped_.assign(1, xirr_textctrl_line());
    xirr_textctrl_chunk *rewrapped_last = nullptr;
    wrap_chunks(&rewrapped_.back(), &rewrapped_last, runs, width, &xirr_textctrl_store::next_rewrapped_line);
    rewrapped_.back().hard_end = hard_end;
    const int made = static_cast<int>(rewrapped_.size());
    if (made > gap_)
        // Room for what the rest may grow by too, so that a narrower window
        // opens the gap a few times, not once per logical line.
        open_gap(made - gap_ + old_lines_ / 2 + 64, end);
    std::copy(rewrapped_.begin(), rewrapped_.end(), lines_.begin() + (old_lines_ + gap_ - made));
    gap_ -= made;
    current_line_ += made - count;
}

xirr_textctrl_line *xirr_textctrl_store::next_rewrapped_line()
{
    rewrapped_.emplace_back();
    return &rewrapped_.back();
}

// Widens the gap by entries, moving the wrapped part (up to end) along; the
// entries it moves over were above the current line, so they are empty.
void xirr_textctrl_store::open_gap(int entries, int end)
{
    grow_line_array(end + entries - 1);
    const auto from = lines_.begin() + (old_lines_ + gap_);
    std::rotate(from, lines_.begin() + end, lines_.begin() + (end + entries));
    gap_ += entries;
}

// Ends a re-wrap as it stands: the wrapped part moves down to the old part,
// the gap's empty entries go above the current line.
void xirr_textctrl_store::close_gap()
{
    if (gap_ > 0) {
        const auto from = lines_.begin() + old_lines_;
        std::rotate(from, from + gap_, lines_.begin() + (current_line_ + gap_ + 1));
    }
    old_lines_ = 0;
    gap_ = 0;
}
