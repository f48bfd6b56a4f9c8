#include "display/text_store.h"

#include "display/text_spans.h"
#include "display/text_store_conversion.h"
#include "foundation/debug_log.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

constexpr size_t arena_block_bytes = 65536;

bool only_line_feeds(const char *text, size_t length)
{
    for (size_t i = 0; i < length; i++)
        if (text[i] != '\n')
            return false;
    return true;
}

}  // namespace

xirr_textctrl_store::xirr_textctrl_store() : attribute_table_(1, 0), texts_(arena_block_bytes)
{
    lines_.grow(XIRR_TEXTCTRL_LINE_STEP);
}

xirr_textctrl_store::~xirr_textctrl_store()
{
    empty_lines();
}

void xirr_textctrl_store::append(const char *text, size_t length)
{
    // A NUL ends the text; the conversion below stops at it, without a
    // separate search for it.
    if (!text || length == 0 || text[0] == '\0')
        return;

    const auto guard = lock_for_change();
    size_t at = 0;
    if (skip_leading_newlines_) {
        while (at < length && text[at] == '\n')
            at++;
        skip_leading_newlines_ = 0;
    }

    // Converted into pieces of at most XIRR_TEXTCTRL_APPEND_MAX characters,
    // one text each; a TAB's spaces may continue into the next piece.
    char piece[XIRR_TEXTCTRL_APPEND_MAX];
    size_t used = 0;
    int spaces = 0;
    while (at < length || spaces > 0) {
        if (used == sizeof piece) {
            store_piece(piece, used, false);
            used = 0;
        }
        if (spaces > 0) {
            piece[used++] = ' ';
            spaces--;
            continue;
        }
        // Printable ASCII needs no conversion and only moves the TAB column:
        // copy its run at once.
        const size_t run = at + xirr_printable_span(text + at, std::min(length - at, sizeof piece - used));
        if (run != at) {
            memcpy(piece + used, text + at, run - at);
            used += run - at;
            tab_column_ = static_cast<int>((tab_column_ + (run - at)) & 7);
            at = run;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(text[at++]);
        if (byte == '\0')
            break;   // no spaces are pending: they are written before any byte is read
        if (byte == '\t') {
            spaces = 8 - tab_column_;
            tab_column_ = 0;
            continue;
        }
        const char c = xirr_textctrl_convert(byte);
        piece[used++] = c;
        tab_column_ = (c == '\n' || c == '\r') ? 0 : (tab_column_ + 1) & 7;
    }
    if (used > 0)
        store_piece(piece, used, false);
}

void xirr_textctrl_store::append_printable(const char *text, size_t length)
{
    // The first text's leading line feeds are dropped on the general road.
    if (!text || length == 0 || length > XIRR_TEXTCTRL_APPEND_MAX || skip_leading_newlines_) {
        append(text, length);
        return;
    }
    const auto guard = lock_for_change();
    tab_column_ = text[length - 1] == '\n' ? 0 : static_cast<int>((tab_column_ + length) & 7);
    store_piece(text, length, true);
}

// Stores a converted piece (printable: as append_printable() takes it).
void xirr_textctrl_store::store_piece(const char *text, size_t length, bool printable)
{
    if (extend_open_run(text, length, printable))
        return;
    open_text_ = texts_.copy_text(text, length);
    open_length_ = static_cast<int32_t>(length);
    open_colour_ = xirr_textctrl_chunk::pack_colour(foreground_, attribute_entry_);
    open_attribute_ = attribute_;
    runs_++;
    lay_out(open_text_, open_length_, printable);
}

// Continues the open text with the piece when the colour and the attribute
// agree, or when one of the two holds only line feeds, which show no
// colour; saves a chunk per wrapped line of a paragraph in one colour.
int xirr_textctrl_store::extend_open_run(const char *text, size_t length, bool printable)
{
    if (!open_text_ || open_length_ + length > XIRR_TEXTCTRL_APPEND_MAX)
        return 0;
    const bool other_colour =
        xirr_textctrl_chunk::rgb_of(open_colour_) != foreground_ || open_attribute_ != attribute_;
    const bool recolour = other_colour && !only_line_feeds(text, length);
    if (recolour && !only_line_feeds(open_text_, open_length_))
        return 0;
    // Only the newest text can grow in place: it ends the arena.
    if (!texts_.extend_text(open_text_, static_cast<size_t>(open_length_), text, length))
        return 0;
    if (recolour) {
        open_colour_ = xirr_textctrl_chunk::pack_colour(foreground_, attribute_entry_);
        open_attribute_ = attribute_;
    }
    open_length_ += static_cast<int32_t>(length);
    lay_out(open_text_ + open_length_ - length, static_cast<int>(length), printable);
    return 1;
}

// Each segment between line feeds goes onto the current line in the open
// run's colour; each line feed ends the current line and opens the next.
// Printable text has no line feed but perhaps its last byte, and a
// fixed-width font's width of it is a product.
void xirr_textctrl_store::lay_out(const char *text, int length, bool printable)
{
    if (printable) {
        const int line_end = text[length - 1] == '\n';
        const int segment = length - line_end;
        if (segment > 0)
            add_segment(text, segment, uniform_width_ > 0 ? segment * uniform_width_ : measure(text, segment));
        if (line_end)
            end_line();
        return;
    }
    const char *at = text;
    const char *end = at + length;
    for (;;) {
        const char *lf = static_cast<const char *>(memchr(at, '\n', end - at));
        const char *segment_end = lf ? lf : end;
        if (segment_end > at) {
            const int segment = static_cast<int>(segment_end - at);
            add_segment(at, segment, measure(at, segment));
        }
        if (!lf)
            return;
        end_line();
        at = lf + 1;
    }
}

// Links a chunk of the segment, width pixels wide, to the current line,
// wrapping onto new current lines.
void xirr_textctrl_store::add_segment(const char *text, int length, int width)
{
    const uint32_t index = take_chunk();
    xirr_textctrl_chunk *chunk = xirr_textctrl_chunk_at(index);
    chunk->set_text(text, length);
    chunk->next = 0;
    chunk->colour = open_colour_;
    wrap_chunks(&lines_[slot(current_line_)], &current_last_, index, width, &xirr_textctrl_store::next_current_line);
}

void xirr_textctrl_store::end_line()
{
    lines_[slot(current_line_)].hard_end = 1;
    advance_line();
}

void xirr_textctrl_store::advance_line()
{
    current_line_++;
    const int at = slot(current_line_);
    grow_line_array(at);
    // Entries are filled in order, 64 KiB of them at a time: the pages of such
    // a group are made resident in one go, those of the group after it ahead
    // (not the first ones, which a small store may never leave).
    constexpr int prefault_entries = 65536 / sizeof(xirr_textctrl_line);
    static_assert(XIRR_TEXTCTRL_LINE_STEP % prefault_entries == 0, "a group lies inside the array");
    if (at % prefault_entries == 0) {
        const size_t group_bytes = prefault_entries * sizeof(xirr_textctrl_line);
        const size_t next = static_cast<size_t>(at) + prefault_entries;
        lines_ahead_.reached(&lines_[static_cast<size_t>(at)], group_bytes);
        if (next < lines_.size())
            lines_ahead_.ask(&lines_[next], group_bytes);
    }
    // Lines above the current one are always empty: clear() and a re-wrap
    // empty every line they leave behind.
    assert(!lines_[static_cast<size_t>(at)].first);
    current_last_ = nullptr;
    if (!locked_)
        display_line_ = current_line_;
}

// Makes entry index exist; the array grows in whole steps.
void xirr_textctrl_store::grow_line_array(int index)
{
    if (static_cast<size_t>(index) < lines_.size())
        return;
    // Growing moves the array's pages without copying them, so a step at a
    // time costs no more than growing by half would.
    lines_ahead_.settle();
    lines_.grow((static_cast<size_t>(index) / XIRR_TEXTCTRL_LINE_STEP + 1) * XIRR_TEXTCTRL_LINE_STEP);
}

// The pixel width of text. With a fixed-width font the printable
// characters before the first other one are counted, not summed.
int xirr_textctrl_store::measure(const char *text, int length) const
{
    int width = 0;
    int i = 0;
    if (uniform_width_ > 0) {
        i = static_cast<int>(xirr_printable_span(text, static_cast<size_t>(length)));
        width = i * uniform_width_;
    }
    for (; i < length; i++)
        width += widths_[static_cast<unsigned char>(text[i])];
    return width;
}

// The width of chunk and the chunks after it in its list.
long long xirr_textctrl_store::measure_chunks(const xirr_textctrl_chunk *chunk) const
{
    long long width = 0;
    for (; chunk; chunk = chunk->next_chunk())
        width += measure(chunk->text(), chunk->length());
    return width;
}

uint32_t xirr_textctrl_store::take_chunk()
{
    chunks_in_use_++;
    return xirr_textctrl_take_chunk();
}

// Hands a list back, reversed first: the pool hands records out last in,
// first out, so they come back out in the order of the list, and records
// stay in address order however often the store is cleared or wrapped again.
void xirr_textctrl_store::release_chunks(uint32_t first)
{
    uint32_t reversed = 0;
    while (first) {
        xirr_textctrl_chunk *chunk = xirr_textctrl_chunk_at(first);
        const uint32_t next = chunk->next;
        chunk->next = reversed;
        reversed = first;
        first = next;
    }
    while (reversed) {
        const uint32_t next = xirr_textctrl_chunk_at(reversed)->next;
        xirr_textctrl_release_chunk(reversed);
        chunks_in_use_--;
        reversed = next;
    }
}

// Last line first, so that the pool hands the chunks out again in line
// order.
void xirr_textctrl_store::empty_lines()
{
    for (int i = current_line_; i >= 0; i--) {
        release_chunks(lines_[slot(i)].first);
        lines_[slot(i)] = xirr_textctrl_line();
    }
    current_last_ = nullptr;
    // A re-wrap under way is forgotten with the layout; the entries of its
    // gap are empty.
    old_lines_ = 0;
    gap_ = 0;
}

// Measures every chunk and line again with the current widths; the
// breaks are left as they are.
void xirr_textctrl_store::remeasure()
{
    for (int i = 0; i <= current_line_; i++) {
        xirr_textctrl_line &line = lines_[slot(i)];
        line.width = xirr_textctrl_capped_width(measure_chunks(line.first_chunk()));
    }
}

void xirr_textctrl_store::run_reset_hook()
{
    if (reset_hook_)
        reset_hook_(reset_hook_user_);
}

void xirr_textctrl_store::set_colors(uint32_t foreground, uint32_t background)
{
    const auto guard = lock_for_change();
    foreground_ = foreground & 0xffffff;
    background_ = background & 0xffffff;
}

void xirr_textctrl_store::set_attributes(int attribute, int colour_code)
{
    const auto guard = lock_for_change();
    attribute_ = static_cast<uint8_t>(attribute);
    colour_code_ = static_cast<uint8_t>(colour_code);
    attribute_entry_ = attribute_entry(attribute_, colour_code_);
}

// The position of a pair in the attribute table, added when new; a full
// table gives its last entry.
uint8_t xirr_textctrl_store::attribute_entry(uint8_t attribute, uint8_t colour_code)
{
    const uint16_t pair = static_cast<uint16_t>(attribute << 8 | colour_code);
    uint8_t &hint = attribute_hints_[(attribute << 4 ^ colour_code) & 0xff];
    if (hint < attribute_table_.size() && attribute_table_[hint] == pair)
        return hint;
    const auto found = std::find(attribute_table_.begin(), attribute_table_.end(), pair);
    if (found != attribute_table_.end())
        return hint = static_cast<uint8_t>(found - attribute_table_.begin());
    if (attribute_table_.size() == XIRR_TEXTCTRL_ATTRIBUTE_ENTRIES) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_textctrl_store::set_attributes(), more than %zu attribute and colour "
                              "code pairs; attribute %d, colour code %d stamped as the last.\n",
                              XIRR_TEXTCTRL_ATTRIBUTE_ENTRIES, attribute, colour_code);
        return static_cast<uint8_t>(XIRR_TEXTCTRL_ATTRIBUTE_ENTRIES - 1);
    }
    attribute_table_.push_back(pair);
    return hint = static_cast<uint8_t>(attribute_table_.size() - 1);
}

xirr_textctrl_store::attributes xirr_textctrl_store::attributes_of(const xirr_textctrl_chunk *chunk) const
{
    const uint16_t pair = attribute_table_[static_cast<size_t>(chunk->attribute_entry())];
    return {pair >> 8, pair & 0xff};
}

void xirr_textctrl_store::clear()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        empty_lines();
        open_text_ = nullptr;
        open_length_ = 0;
        runs_ = 0;
        texts_.clear();
        attribute_table_.assign(1, static_cast<uint16_t>(attribute_ << 8 | colour_code_));
        attribute_entry_ = 0;
        current_line_ = 0;
        tab_column_ = 0;
        display_line_ = 0;
        skip_leading_newlines_ = 1;
    }
    run_reset_hook();
}

void xirr_textctrl_store::set_metrics(const int widths[256], int font_height)
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        font_height_ = font_height;
        int clamped[256];
        for (int i = 0; i < 256; i++)
            clamped[i] = (i >= 32 && i <= 126) ? std::clamp(widths[i], 0, XIRR_TEXTCTRL_WIDTH_MAX) : 0;
        // The same widths (a login applies the character's font, usually the
        // one shown) leave the layout as it is: no re-layout of the scrollback.
        if (memcmp(clamped, widths_, sizeof widths_) != 0) {
            memcpy(widths_, clamped, sizeof widths_);
            uniform_width_ = widths_[32];
            for (int i = 33; i <= 126; i++)
                if (widths_[i] != uniform_width_)
                    uniform_width_ = 0;
            remeasure();
            begin_rewrap();
            finish_rewrap();
        }
    }
    run_reset_hook();
}

int xirr_textctrl_store::set_client_size(int width, int height)
{
    int relaid = 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        client_height_ = height;
        if (width != last_width_) {
            last_width_ = width;
            // Without wrap the layout does not depend on the width.
            if (wrap_) {
                begin_rewrap();
                relaid = 1;
            }
        }
    }
    if (relaid)
        run_reset_hook();
    return relaid;
}

void xirr_textctrl_store::set_wrap(int on)
{
    on = on ? 1 : 0;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (on == wrap_)
            return;
        wrap_ = on;
        begin_rewrap();
    }
    run_reset_hook();
}

void xirr_textctrl_store::set_reset_hook(void (*hook)(void *user), void *user)
{
    reset_hook_ = hook;
    reset_hook_user_ = user;
}

void xirr_textctrl_store::set_display_line(int line)
{
    std::lock_guard<std::mutex> guard(mutex_);
    const int visible = visible_line_count();
    // A view reaching into lines of the old layout needs them wrapped first.
    if (static_cast<long long>(line) - visible < old_lines_)
        finish_rewrap();
    const int highest = current_line_ > INT_MAX - visible ? INT_MAX : current_line_ + visible;
    display_line_ = std::clamp(line, 0, highest);
}

void xirr_textctrl_store::set_locked(int on)
{
    std::lock_guard<std::mutex> guard(mutex_);
    // Scrolled back, the view shows lines of the old part by index.
    if (on)
        finish_rewrap();
    locked_ = on ? 1 : 0;
}

int xirr_textctrl_store::visible_line_count() const
{
    if (font_height_ < 1 && xirr_debug_level > 1)
        xirr_debug_printf("Error in xirr_textctrl::get_visible_line_count(), font height %d.\n", font_height_);
    return lines_in_view();
}

int xirr_textctrl_store::lines_in_view() const
{
    return font_height_ < 1 ? 20 : std::max(1, client_height_ / font_height_);
}

const xirr_textctrl_line *xirr_textctrl_store::line(int index) const
{
    if (index < 0 || index > current_line_)
        return nullptr;
    return &lines_[slot(index)];
}

size_t xirr_textctrl_store::memory_bytes()
{
    std::lock_guard<std::mutex> guard(mutex_);
    return chunks_in_use_ * sizeof(xirr_textctrl_chunk) + lines_.held_bytes() + texts_.held_bytes() +
           attribute_table_.capacity() * sizeof(uint16_t);
}
