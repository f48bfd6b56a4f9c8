#pragma once
// The scrollback store of a text display: all text ever appended, as runs
// of one colour, and its layout into display lines that fit the window's
// width, wrapping at word boundaries. The window that shows it (the view)
// hands it the character widths of its font and its client size, reads the
// lines to paint them and asks it for the text of a selection.
//
// The text arena holds every appended text in arrival order, converted to
// ASCII with TABs expanded, once; the line array is its layout, each line a
// list of chunks that point into the arena's texts. Nothing else is kept:
// the runs of one colour (the logfile export's records) are the chunks in
// line order, with a line feed at every hard line end. A new width or wrap
// setting wraps the layout again from the bottom up, taking apart only the
// logical lines (up to a line feed) whose wrap changes: the lines in view
// at once, the rest in steps (continue_rewrap()), so that resizing a window
// of a million lines stays inside a frame. Until the re-wrap is done the
// lines above the re-wrapped ones keep the old layout; anything that reads
// them by index (a scroll, a selection) finishes it first. A new font
// measures every chunk again and wraps all of it at once. Nothing is
// dropped: the store grows until clear().
//
// Memory, per display line: its 8-byte entry in the line array and one
// 16-byte chunk record per run on the line (text_store_chunks.h), besides
// the characters. Consecutive appends in one colour and attribute continue
// one text in place (line feeds show no colour, so they join any run), so a
// run's chunks on consecutive lines point into one text, and joining them
// again needs no copy.
//
// Threads: every call that changes the store takes its mutex for its whole
// duration, and the view holds it (lock(), unlock()) while it walks the
// lines. All stores are changed from one thread, the user-interface thread,
// which may hold the mutex across many appends and colour changes with a
// change_batch (the ANSI interpreter's block of text): they then take no
// lock of their own.

#include "display/text_store_arena.h"
#include "display/text_store_chunks.h"
#include "foundation/page_populator.h"
#include "foundation/zeroed_array.h"

#include <cassert>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

// Pairs of attribute and colour code a store tells apart (a chunk's 8 bits).
constexpr size_t XIRR_TEXTCTRL_ATTRIBUTE_ENTRIES = 256;
// Characters per text in the arena: a longer append is stored as several.
// A chunk lies inside one text, so its length fits its 16 bits.
constexpr size_t XIRR_TEXTCTRL_APPEND_MAX = 5999;
static_assert(XIRR_TEXTCTRL_APPEND_MAX <= 0xffff, "chunk lengths fit their field");
// The line array grows by this many entries at a time.
constexpr int XIRR_TEXTCTRL_LINE_STEP = 65536;
// Widths handed in are clamped to 0..this many pixels.
constexpr int XIRR_TEXTCTRL_WIDTH_MAX = 1024;
// Lines of the old layout a re-wrap step takes on unless set otherwise (a few
// milliseconds).
constexpr int XIRR_TEXTCTRL_REWRAP_STEP = 100000;

// A line's width as its entry holds it: capped at INT_MAX.
inline uint32_t xirr_textctrl_capped_width(long long width)
{
    return static_cast<uint32_t>(width > INT_MAX ? INT_MAX : width);
}

class xirr_textctrl_store {
public:
    // Empty, with wrap on, a white foreground on black, every character
    // width 0 and font height 0 until set_metrics(), and no client size
    // (lines are not wrapped until set_client_size()).
    xirr_textctrl_store();
    // Returns the records to their pools.
    ~xirr_textctrl_store();
    xirr_textctrl_store(const xirr_textctrl_store &) = delete;
    xirr_textctrl_store &operator=(const xirr_textctrl_store &) = delete;

    // Appends length bytes of text (stopping early at a NUL) in the current
    // foreground and lays them out. Right after construction or clear() the
    // line feeds at the start of the first non-empty text are dropped.
    // Bytes 0x80..0xFF are converted (text_store_conversion.h), TABs are
    // expanded with spaces to the next multiple of 8 columns (LF and CR
    // return to column 0), and a CR is kept but has no width. A null or
    // empty text does nothing.
    void append(const char *text, size_t length);
    // append() for text known to hold only printable ASCII (0x20..0x7E) and
    // at most one line feed, at its end, as the ANSI interpreter mostly
    // hands it over: stored without the conversion's copy and scans.
    void append_printable(const char *text, size_t length);
    // The colour stamped on every later append, and the window background
    // (the view's, kept here for it). Colours are 0xRRGGBB.
    void set_colors(uint32_t foreground, uint32_t background);
    // The writer's attribute and colour code (its own values, 0..255; the
    // ANSI interpreter's), stamped on every later append beside the
    // foreground. A change of the attribute starts a new run as a new
    // foreground does; a new colour code alone does not, the run keeps its
    // first. A store tells apart XIRR_TEXTCTRL_ATTRIBUTE_ENTRIES pairs of
    // them until clear(); later new pairs are logged and stamped as the
    // last one.
    void set_attributes(int attribute, int colour_code);
    // The attribute and colour code chunk was stamped with.
    struct attributes {
        int attribute;
        int colour_code;
    };
    attributes attributes_of(const xirr_textctrl_chunk *chunk) const;
    // Forgets all text: back to the state after construction, except that
    // the line array keeps its size and its line records.
    void clear();
    // The pixel width of each byte value in the view's font (only 32..126
    // count: every other byte is 0 wide and not drawn; widths are clamped
    // to 0..XIRR_TEXTCTRL_WIDTH_MAX) and the line height; measures every
    // chunk again and wraps all lines anew when a width changed.
    void set_metrics(const int widths[256], int font_height);
    // The view's client size. A new width re-wraps the text when wrap is
    // on (the lines in view at once). Returns 1 when it did, else 0.
    int set_client_size(int width, int height);
    // Word wrap on (nonzero) or off; a change re-wraps the text as a new
    // width does.
    void set_wrap(int on);
    // While a re-wrap is under way (1), continue_rewrap() wraps the next
    // step's lines of the old layout again and returns whether more remain;
    // each step runs the reset hook, as the lines in view change indices.
    int rewrap_pending() const { return old_lines_ > 0; }
    int continue_rewrap();
    // Lines of the old layout per re-wrap step, at least 1.
    void set_rewrap_step(int lines) { rewrap_step_ = lines < 1 ? 1 : lines; }
    // hook(user) runs after clear(), after every re-layout and re-wrap step,
    // without the lock held, so the view can drop its selection and repaint.
    // Null: none.
    void set_reset_hook(void (*hook)(void *user), void *user);

    // The line shown at the bottom of the view. A new line moves it to the
    // new line unless the view is locked (scrolled back); clear() and a
    // re-layout set it to 0 first.
    int display_line() const { return display_line_; }
    // Sets it to line, clamped to 0 .. current line + visible lines; finishes
    // a re-wrap under way first when the view would show old lines.
    void set_display_line(int line);
    int locked() const { return locked_; }
    void set_locked(int on);
    // client height / font height, at least 1; 20 (logged) while the font
    // height is below 1.
    int visible_line_count() const;

    // Reading the layout: hold the lock while walking lines and chunks.
    // Not inside a change_batch, which holds it already.
    void lock()
    {
        assert(!batched_);
        mutex_.lock();
    }
    void unlock() { mutex_.unlock(); }

    // Holds the lock while it lives, for appends and colour changes only
    // (they run no hook): the ones inside take no lock of their own.
    class change_batch {
    public:
        explicit change_batch(xirr_textctrl_store &store) : store_(store)
        {
            store_.mutex_.lock();
            store_.batched_ = true;
        }
        ~change_batch()
        {
            store_.batched_ = false;
            store_.mutex_.unlock();
        }
        change_batch(const change_batch &) = delete;
        change_batch &operator=(const change_batch &) = delete;

    private:
        xirr_textctrl_store &store_;
    };
    // The last line, the one being filled; lines 0..current_line() exist.
    int current_line() const { return current_line_; }
    // Line index, or null outside 0..current_line(); valid until the store
    // changes.
    const xirr_textctrl_line *line(int index) const;
    const int *char_widths() const { return widths_; }
    int font_height() const { return font_height_; }
    uint32_t foreground() const { return foreground_; }
    uint32_t background() const { return background_; }
    int wrap() const { return wrap_; }
    // Entries of the line array, a multiple of XIRR_TEXTCTRL_LINE_STEP.
    int line_array_size() const { return static_cast<int>(lines_.size()); }

    // The text of a selection, start and end inclusive, offsets counting
    // characters from the start of their line: on one line the characters
    // start_offset..end_offset; otherwise the first line from start_offset
    // on, the lines between whole and the last line up to end_offset, with
    // "\n" after the first line and each line between when a line feed
    // ended it (lines ended by wrap are joined). Takes the lock. Returns 1;
    // 0 with out empty when a line is outside 0..current_line() or the end
    // line is before the start line. Finishes a re-wrap under way first.
    int selection_text(int start_line, int start_offset, int end_line, int end_offset, std::string *out);
    // The whole text of one line, as selection_text().
    int line_text(int index, std::string *out) { return selection_text(index, 0, index, INT_MAX, out); }

    // Runs begun since clear(): appends that could not continue the text
    // before them (another colour or attribute, or a full text).
    size_t run_count() const { return runs_; }

    // Bytes held for the text and its layout: chunk records, the line array,
    // the text arena and the attribute table. Takes the lock.
    size_t memory_bytes();

private:
    void store_piece(const char *text, size_t length, bool printable);
    int extend_open_run(const char *text, size_t length, bool printable);
    void lay_out(const char *text, int length, bool printable);
    void add_segment(const char *text, int length, int width);
    void end_line();
    using next_line_fn = xirr_textctrl_line *(xirr_textctrl_store::*)();
    void wrap_chunks(xirr_textctrl_line *line, xirr_textctrl_chunk **last, uint32_t chunks, long long width,
                     next_line_fn next_line);
    xirr_textctrl_line *next_current_line();
    xirr_textctrl_line *next_rewrapped_line();
    uint32_t split_line(xirr_textctrl_line *line, xirr_textctrl_chunk **last, long long *width);
    void find_current_last();
    void advance_line();
    void remeasure();
    int lines_in_view() const;   // visible_line_count() without the log
    void begin_rewrap();
    int rewrap_lines(int lines);
    void finish_rewrap();
    void rewrap_logical_line();
    int fits(const xirr_textctrl_line *line) const;
    void open_gap(int entries, int end);
    void close_gap();
    // Where line index lives in the line array: past the gap of a re-wrap.
    int slot(int index) const { return index < old_lines_ ? index : index + gap_; }
    void empty_lines();
    void grow_line_array(int index);
    int measure(const char *text, int length) const;
    long long measure_chunks(const xirr_textctrl_chunk *chunk) const;
    uint8_t attribute_entry(uint8_t attribute, uint8_t colour_code);
    uint32_t take_chunk();
    void release_chunks(uint32_t first);
    void run_reset_hook();

    // The lock of an append or a colour change: none inside a change_batch.
    std::unique_lock<std::mutex> lock_for_change()
    {
        return batched_ ? std::unique_lock<std::mutex>() : std::unique_lock<std::mutex>(mutex_);
    }

    mutable std::mutex mutex_;
    bool batched_ = false;                // a change_batch holds mutex_
    int last_width_ = -1;                 // client width of the layout; -1 before the first
    int client_height_ = 0;
    int widths_[256] = {};                // pixels per byte value
    int uniform_width_ = 0;               // of every printable character when all agree and are not 0, else 0
    int font_height_ = 0;
    uint32_t foreground_ = 0xffffff;
    uint32_t background_ = 0x000000;
    uint8_t attribute_ = 0;
    uint8_t colour_code_ = 0;
    // The pairs of attribute and colour code stamped since clear(), as
    // attribute << 8 | colour code; a chunk names its pair by position.
    std::vector<uint16_t> attribute_table_;
    // Where each pair was last found, by a hash of it: checked, so a stale
    // hint after clear() or a collision only costs the search.
    uint8_t attribute_hints_[256] = {};
    uint8_t attribute_entry_ = 0;         // of the current pair
    // The newest text of the arena, which appends in its colour and
    // attribute continue in place; null after clear().
    char *open_text_ = nullptr;
    int32_t open_length_ = 0;
    uint32_t open_colour_ = 0;            // as a chunk's colour field
    uint8_t open_attribute_ = 0;
    int current_line_ = 0;
    int tab_column_ = 0;                  // output column modulo 8: all that TAB expansion needs
    int skip_leading_newlines_ = 1;
    int wrap_ = 1;
    // The layout; entries above the current line are empty lines.
    xirr_zeroed_array<xirr_textctrl_line> lines_;
    xirr_pages_ahead lines_ahead_;   // the entries' pages, made resident ahead
    // The last chunk of the current line, where the next one is linked;
    // null while it is empty.
    xirr_textctrl_chunk *current_last_ = nullptr;
    // A re-wrap under way: lines 0 .. old_lines_ - 1 are still in the old
    // layout, then gap_ empty entries, then the lines already wrapped again
    // up to the current line. Both 0 when none is.
    int old_lines_ = 0;
    int gap_ = 0;
    int rewrap_step_ = XIRR_TEXTCTRL_REWRAP_STEP;
    std::vector<xirr_textctrl_line> rewrapped_;   // the lines of one logical line as a step makes them
    int display_line_ = 0;
    int locked_ = 0;
    xirr_text_store_arena texts_;         // the appended texts
    size_t chunks_in_use_ = 0;
    size_t runs_ = 0;
    void (*reset_hook_)(void *user) = nullptr;
    void *reset_hook_user_ = nullptr;
};
