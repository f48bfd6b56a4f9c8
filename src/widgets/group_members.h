#pragma once
// The group display's members: the "group" payload that replaces them, the
// height they need and where each entry lies. No toolkit.
//
// Payload: one line per member, lines separated by "\n". A line is six
// integer fields (payload_fields.h) separated by spaces or tabs -- hp, max
// hp, mana, max mana, move, max move -- then the name field, the rest of the
// line after the blanks that follow the sixth field:
//   - "-Name-" or ".Name." marks a short entry (marker 2 or 1): the name
//     starts after the mark, stops at a "\r", and a '-' or '.' that is the
//     last character before the end of the line is dropped;
//   - anything else is the name as it stands up to "\n" ("\r" included);
//   - a line that ends after its sixth field is a member without a name.
// Names are cut to xirr_group_max_name characters. The first line whose six
// fields are not all integers ends the list (logged at debug level 2 with
// the 0-based field number); the members before it stay. At most
// xirr_group_max_members are kept, the rest dropped with a log line, so the
// display (whose height follows the members) stays within the screen.

#include <cstddef>
#include <string>
#include <vector>

constexpr size_t xirr_group_max_name = 5999;
constexpr int xirr_group_max_members = 32;

struct xirr_group_member {
    int hp = 0, max_hp = 0;
    int mana = 0, max_mana = 0;
    int move = 0, max_move = 0;
    int marker = 0;   // 0 none, 1 the name began with '.', 2 with '-'
    std::string name;
};

// The members of a payload, in payload order.
std::vector<xirr_group_member> xirr_parse_group(const char *payload, size_t length);

// Entry heights from the status font: th is the height of "Abcdefg".
struct xirr_group_heights {
    int full = 24;    // an unmarked entry: 2 * th - 6
    int shorter = 13; // a marked entry: th - 2
};
xirr_group_heights xirr_group_heights_for(int text_height);

// One entry's place: the box x = 1, y, width W - 2, height.
struct xirr_group_entry {
    int y = 0;
    int height = 0;
    int separator_y = -1;   // the separator line drawn above it, or -1
};

// Where the entries go, stacked from y = 1: the first marker-2 member gets
// a separator before it (a line one pixel down, then 3 more pixels; only
// the 3 pixels when it is the first member), and each entry is followed by
// one free row.
std::vector<xirr_group_entry> xirr_group_entries(const std::vector<xirr_group_member> &members,
                                                 const xirr_group_heights &heights);

// The height the display needs for members: the entries, their gaps and
// the separator, plus the top row; 1 without members.
int xirr_group_needed_height(const std::vector<xirr_group_member> &members, const xirr_group_heights &heights);

// The member whose entry (with the free row after it) holds row y, or -1.
// Uses the same stacking as the drawing.
int xirr_group_member_at(const std::vector<xirr_group_entry> &entries, int y);
