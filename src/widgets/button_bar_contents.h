#pragma once
// What the server and the connection put on the button bars, apart from
// any window: the labels and commands of the twelve hint buttons ("b1" ..
// "b12", "bclear"), the texts of the eight function keys ("bf1" .. "bf8"),
// and the fixed table of the eleven direction buttons with the exit bit
// that highlights each. The toolkit bars (hint_buttons.h, fkey_manager.h,
// direction_buttons.h) show these.

#include <cstddef>
#include <string>

constexpr int XIRR_HINT_BUTTON_COUNT = 12;
constexpr int XIRR_FKEY_BUTTON_COUNT = 8;
constexpr int XIRR_DIRECTION_BUTTON_COUNT = 11;
// Labels are cut to this many characters as they arrive; commands and
// function-key texts to the second.
constexpr size_t XIRR_BUTTON_LABEL_MAX = 5999;
constexpr size_t XIRR_BUTTON_COMMAND_MAX = 400;

struct xirr_hint_slot {
    std::string label;
    std::string command;
    int enabled = 0;       // a cleared button is disabled (and hidden)
    int highlighted = 0;
};

class xirr_hint_button_slots {
public:
    // A "b<number>" tag: the payload's first line is the label, the rest the
    // command; without a command the button is cleared. A name whose digits
    // are followed by 't' is ignored; a number outside 1..12 is logged and
    // ignored. Returns 1 when a button was set or cleared.
    int apply_tag(int number, const char *name, const char *payload, size_t length);
    // Every button cleared ("bclear", a new connection).
    void clear_all();
    // After a disconnect: only "Connect" first and "Quit" last.
    void show_disconnected();

    const xirr_hint_slot &slot(int index) const { return slots_[index]; }

private:
    void set(int index, std::string label, std::string command);

    xirr_hint_slot slots_[XIRR_HINT_BUTTON_COUNT];
};

// The y of each hint button in a bar starting at bar_y, -1 for a hidden
// (disabled) one: a shown button comes 16 pixels lower after a run of
// hidden ones (and at the top), and 33 after a shown one.
void xirr_hint_bar_positions(const xirr_hint_button_slots &slots, int bar_y,
                             int y[XIRR_HINT_BUTTON_COUNT]);
constexpr int XIRR_HINT_BUTTON_WIDTH = 97;
constexpr int XIRR_HINT_BUTTON_HEIGHT = 26;

// A "bf<number>" tag: function key number's text becomes the first line of
// payload (leading line breaks skipped); an empty payload clears it. 9 to
// 12 are ignored silently, other numbers outside 1..8 are logged. Returns 1
// and sets *text when a key's text is to change.
int xirr_fkey_text_from_tag(int number, const char *payload, size_t length, std::string *text);

struct xirr_direction_entry {
    const char *label;
    const char *command;   // the walking word sent
    int x, y, width, height;   // in the bar
    int exit_bit;          // the "dirs" exit bit; 0: always highlighted
};
extern const xirr_direction_entry xirr_direction_table[XIRR_DIRECTION_BUTTON_COUNT];
constexpr int XIRR_DIRECTION_BAR_WIDTH = 97;
constexpr int XIRR_DIRECTION_BAR_HEIGHT = 130;

// Whether direction button index is highlighted under exit mask.
int xirr_direction_highlighted(int index, int mask);
