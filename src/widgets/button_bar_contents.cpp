/*
 * Turns server tags and a fixed table into button content without touching windows. Hint-button
 * tags give slots with a label line and a command, function-key tags give the first non-empty line
 * as text, the hint bar's vertical positions follow from which slots are enabled, and the
 * direction pad is a table tested against an exit mask.
 */
#include "widgets/button_bar_contents.h"

#include "foundation/debug_log.h"

#include <algorithm>
#include <cstring>

namespace {

// The part of name after prefix's digits starts with 't'.
int is_text_variant(const char *name)
{
    // Skips the leading non-digits, then the digits, so "hint3t" is a text variant while "hint3"
    // and "hint12" are not.
    const char *p = name;
    while (*p && (*p < '0' || *p > '9'))
        p++;
    while (*p >= '0' && *p <= '9')
        p++;
    return *p == 't';
}

}  // namespace

int xirr_hint_button_slots::apply_tag(int number, const char *name, const char *payload,
                                      size_t length)
{
    if (number < 1 || number > XIRR_HINT_BUTTON_COUNT) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_hint_buttons::setup_button(), requested button number "
                              "%d is bogus.  Ignoring.\n", number);
        return 0;
    }
    // Text variants return 0 like a bad number and change no slot.
    if (is_text_variant(name))
        return 0;
    // The label runs to the first line feed and the command follows it, each cut to its maximum; a
    // slot without a command loses its label too, so "Look\nlook" sets label "Look" and "Look"
    // alone clears the slot.
    const char *end = payload + length;
    const char *newline = static_cast<const char *>(std::memchr(payload, '\n', length));
    const char *label_end = newline ? newline : end;
    std::string label(payload, std::min<size_t>(label_end - payload, XIRR_BUTTON_LABEL_MAX));
    std::string command;
    if (newline)
        command.assign(newline + 1, std::min<size_t>(end - newline - 1, XIRR_BUTTON_COMMAND_MAX));
    set(number - 1, command.empty() ? std::string() : label, command);
    return 1;
}

void xirr_hint_button_slots::set(int index, std::string label, std::string command)
{
    xirr_hint_slot &slot = slots_[index];
    // A slot is shown and highlighted exactly when it has a command.
    slot.enabled = slot.highlighted = !command.empty();
    slot.label = std::move(label);
    slot.command = std::move(command);
}

void xirr_hint_button_slots::clear_all()
{
    for (int i = 0; i < XIRR_HINT_BUTTON_COUNT; i++)
        set(i, std::string(), std::string());
}

void xirr_hint_button_slots::show_disconnected()
{
    clear_all();
    set(0, "Connect", "connect");
    set(XIRR_HINT_BUTTON_COUNT - 1, "Quit", "quit");
}

void xirr_hint_bar_positions(const xirr_hint_button_slots &slots, int bar_y,
                             int y[XIRR_HINT_BUTTON_COUNT])
{
    // A gap of 16 goes before each run of shown buttons and each shown button takes 33; disabled
    // slots get -1. With bar_y 0 and slots 0, 1 and 3 enabled: 16, 49, -1, 98.
    constexpr int gap = 16;
    constexpr int step = 33;
    int next = bar_y;
    int previous_shown = 0;
    for (int i = 0; i < XIRR_HINT_BUTTON_COUNT; i++) {
        if (!slots.slot(i).enabled) {
            y[i] = -1;
            previous_shown = 0;
            continue;
        }
        if (!previous_shown)
            next += gap;
        y[i] = next;
        next += step;
        previous_shown = 1;
    }
}

int xirr_fkey_text_from_tag(int number, const char *payload, size_t length, std::string *text)
{
    if (number < 1 || number > XIRR_FKEY_BUTTON_COUNT) {
        // Only numbers above XIRR_HINT_BUTTON_COUNT are logged; other bad numbers, zero and
        // negatives included, return 0 silently.
        if (number > XIRR_HINT_BUTTON_COUNT && xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_fkey_manager::setup_button(), requested button number "
                              "%d is bogus.  Ignoring.\n", number);
        return 0;
    }
    const char *end = payload + length;
    const char *p = payload;
    // Leading line feeds and carriage returns are skipped, and the text is the next line cut to
    // the command maximum without a final carriage return, so "\r\nsay hi\r\nx" gives "say hi".
    while (p < end && (*p == '\n' || *p == '\r'))
        p++;
    const char *line_end = static_cast<const char *>(std::memchr(p, '\n', end - p));
    size_t n = (line_end ? line_end : end) - p;
    n = std::min(n, XIRR_BUTTON_COMMAND_MAX);
    text->assign(p, n);
    if (!text->empty() && text->back() == '\r')
        text->pop_back();
    return 1;
}

const xirr_direction_entry xirr_direction_table[XIRR_DIRECTION_BUTTON_COUNT] = {
    {"Down", "down", 0, 0, 48, 31, 512},  {"Up", "up", 49, 0, 48, 31, 256},
    {"NW", "nwest", 0, 33, 31, 31, 128},  {"N", "north", 33, 33, 31, 31, 1},
    {"NE", "neast", 66, 33, 31, 31, 2},   {"W", "west", 0, 66, 31, 31, 64},
    {"Out", "out", 33, 66, 31, 31, 0},    {"E", "east", 66, 66, 31, 31, 4},
    {"SW", "swest", 0, 99, 31, 31, 32},   {"S", "south", 33, 99, 31, 31, 16},
    {"SE", "seast", 66, 99, 31, 31, 8},
};

int xirr_direction_highlighted(int index, int mask)
{
    // An entry with exit bit 0 (Out) is always highlighted, the others only when their bit is in
    // mask; mask 5 lights N (1) and E (4).
    const int bit = xirr_direction_table[index].exit_bit;
    return bit == 0 || (mask & bit) != 0;
}
