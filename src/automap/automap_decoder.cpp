/*
 * Parses the server's map payload section by section into the grid. A reader walks the bytes and
 * never reads past the length or a NUL. The section table fixes the order of the sections, their
 * line counts and how many values each line may hold. read_line stores each value through store(),
 * which maps the line number k and the position m onto a cell. Faults are counted and logged, but
 * decoding always goes on.
 */
#include "automap/automap_decoder.h"

#include "foundation/debug_log.h"

namespace {

enum section_kind { ACROSS, ALONG, FALLING, RISING, ROOMS };

struct section {
    section_kind kind;
    const char *name;
    int lines;
    int per_line;   // characters (values) a line may hold
};

constexpr section sections[] = {
    {ACROSS, "1", 12, 11},
    {ALONG, "2", 11, 12},
    {FALLING, "2a", 12, 12},
    {RISING, "2b", 12, 12},
    {ROOMS, "3", 11, 44},
};

// Reads the payload as a string of signed character codes that ends at its
// length or its first NUL.
class reader {
public:
    reader(const char *text, size_t length) : text_(text), length_(length) {}

    int at_end() const { return pos_ >= length_ || text_[pos_] == '\0'; }
    // The cast makes bytes of 128 and above negative, so stored values can fall below -64.
    int peek() const { return at_end() ? 0 : static_cast<signed char>(text_[pos_]); }
    void skip() { ++pos_; }
    void skip_line_ends()
    {
        while (!at_end() && text_[pos_] == '\n')
            ++pos_;
    }
    int at_line_end() const { return at_end() || text_[pos_] == '\n'; }

private:
    const char *text_;
    size_t length_;
    size_t pos_ = 0;
};

void log_bogus(const char *section_name, int code)
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("Error in xirr_automap_renderer::display_socket_data() - bogus char '%d' "
                          "found in section %s.\n",
                          code, section_name);
}

void store(xirr_automap_grid *grid, section_kind kind, int k, int m, int code)
{
    switch (kind) {
    case ACROSS:
        grid->at(2 * m + 1, 2 * k).link = code - 64;
        break;
    case ALONG:
        grid->at(2 * m, 2 * k + 1).link = code - 64;
        break;
    case FALLING:
        // The falling value replaces link, so section 2a has to come before 2b: the ORed rising
        // bits would otherwise be overwritten.
        grid->at(2 * m, 2 * k).link = code & 63;
        break;
    case RISING:
        // The rising value goes into bits 16..21 beside the falling bits. For example, code 'B'
        // (66) gives 2 << 16.
        grid->at(2 * m, 2 * k).link |= (code & 63) << 16;
        break;
    case ROOMS: {
        // Four consecutive characters describe one room. For example, m = 9 is room column 2 (cell
        // x = 5), and 9 % 4 = 1 selects flags.
        xirr_automap_cell &room = grid->at(2 * (m / 4) + 1, 2 * k + 1);
        int32_t *values[] = {&room.terrain, &room.flags, &room.key, &room.extra};
        *values[m % 4] = code - 64;
        break;
    }
    }
}

// Reads line k of s; returns 1 when a fault was logged.
int read_line(reader &in, xirr_automap_grid *grid, const section &s, int k)
{
    int m = 0;
    for (; !in.at_line_end(); in.skip(), ++m) {
        // A character past per_line is reported by its code, and the rest of the line is thrown
        // away so the next line starts clean.
        if (m == s.per_line) {
            log_bogus(s.name, in.peek());
            while (!in.at_line_end())
                in.skip();
            return 1;
        }
        store(grid, s.kind, k, m, in.peek());
    }
    // A room line must hold whole groups of four. The values already stored for a partial group
    // are kept.
    if (s.kind == ROOMS && m % 4 != 0) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in xirr_automap_renderer::display_socket_data() - room group of "
                              "%d chars at the end of a line in section 3.\n",
                              m % 4);
        return 1;
    }
    return 0;
}

}  // namespace

xirr_automap_decoded xirr_automap_decode(const char *payload, size_t length, xirr_automap_grid *grid)
{
    xirr_automap_decoded result;
    grid->clear();
    // A null payload is read as empty: at_end checks the length before touching the text, so null
    // is never dereferenced.
    if (!payload)
        length = 0;
    reader in(payload, length);
    if (in.at_end())
        return result;
    result.letter = in.peek();
    in.skip();
    if (in.at_end())
        return result;   // only the letter: an empty map, nothing to report

    for (const section &s : sections) {
        for (int k = 0; k < s.lines; ++k) {
            in.skip_line_ends();
            // Running out in the middle of the sections counts as one fault and leaves the rest of
            // the grid as clear() left it.
            if (in.at_end()) {
                log_bogus(s.name, 0);
                ++result.faults;
                return result;
            }
            result.faults += read_line(in, grid, s, k);
        }
    }
    // Anything left after the last line end supplies the transition mode; further characters are
    // ignored.
    in.skip_line_ends();
    if (!in.at_end())
        result.transition_mode = in.peek() - 64;
    return result;
}
