/*
 * Parses the group payload line by line and lays out the members. parse_line reads six integers,
 * skipping only spaces and tabs so no field crosses into the next line, then read_name takes the
 * rest. xirr_group_entries and xirr_group_needed_height both work from the markers and heights.
 * xirr_group_member_at searches the entries so produced.
 */
#include "widgets/group_members.h"

#include "foundation/debug_log.h"
#include "widgets/payload_fields.h"

namespace {

constexpr int field_count = 6;

bool line_blank(char c)
{
    return c == ' ' || c == '\t';
}

bool line_end(const char *p, const char *end)
{
    return p >= end || *p == '\n' || *p == '\r';
}

// The name field from p to the line's end (a "\n" or end).
void read_name(const char *p, const char *end, xirr_group_member *m)
{
    const char *stop = p;
    while (stop < end && *stop != '\n')
        ++stop;
    // E.g. "-Bob-" gives marker 2 and "Bob", ".Al\r" gives marker 1 and "Al"; an unmarked name
    // keeps any "\r".
    if (p < stop && (*p == '-' || *p == '.')) {
        m->marker = *p == '-' ? 2 : 1;
        ++p;
        const char *q = p;
        while (q < stop && *q != '\r')
            ++q;
        if (q > p && (q[-1] == '-' || q[-1] == '.') && line_end(q, end))
            --q;
        stop = q;
    }
    m->name.assign(p, stop - p > (ptrdiff_t)xirr_group_max_name ? xirr_group_max_name : stop - p);
}

// Parses the line at *p into *m; returns 1 and moves *p to the line's "\n"
// (or end), or 0 after logging the bad field.
int parse_line(const char **p, const char *end, xirr_group_member *m)
{
    int *fields[field_count] = {&m->hp, &m->max_hp, &m->mana, &m->max_mana, &m->move, &m->max_move};
    const char *q = *p;
    for (int i = 0; i < field_count; ++i) {
        while (q < end && line_blank(*q))
            ++q;
        if (!xirr_read_int_field(&q, end, fields[i])) {
            if (xirr_debug_level >= 2)
                xirr_debug_printf("xirr_group_display::parse_update_line() - bad value at offset %d.\n", i);
            return 0;
        }
    }
    while (q < end && line_blank(*q))
        ++q;
    read_name(q, end, m);
    // The cursor is moved from after the sixth field's blanks to the line's "\n", which the caller
    // steps over.
    while (q < end && *q != '\n')
        ++q;
    *p = q;
    return 1;
}

}  // namespace

std::vector<xirr_group_member> xirr_parse_group(const char *payload, size_t length)
{
    std::vector<xirr_group_member> members;
    if (!payload)
        return members;
    const char *p = payload;
    const char *end = payload + length;
    int dropped = 0;
    while (p < end) {
        xirr_group_member m;
        if (!parse_line(&p, end, &m))
            break;
        // Lines past the limit are still parsed, so a bad line after them still ends the list;
        // they are only counted.
        if ((int)members.size() < xirr_group_max_members)
            members.push_back(std::move(m));
        else
            ++dropped;
        if (p < end)
            ++p;   // the "\n"
    }
    if (dropped && xirr_debug_level >= 2)
        xirr_debug_printf("Warning in xirr_group_display::update() - %d members past the first %d "
                          "not shown.\n", dropped, xirr_group_max_members);
    return members;
}

xirr_group_heights xirr_group_heights_for(int text_height)
{
    xirr_group_heights h;
    h.shorter = text_height - 2;
    h.full = 2 * text_height - 6;
    return h;
}

std::vector<xirr_group_entry> xirr_group_entries(const std::vector<xirr_group_member> &members,
                                                 const xirr_group_heights &heights)
{
    std::vector<xirr_group_entry> entries;
    entries.reserve(members.size());
    int y = 1;
    bool separated = false;
    for (size_t i = 0; i < members.size(); ++i) {
        xirr_group_entry e;
        // Only the first marker-2 member gets the separator. E.g. full 24, an unmarked then a
        // marker-2 member: the first entry takes rows 1..24, the separator goes on row 27 and the
        // second entry starts at 30.
        if (members[i].marker == 2 && !separated) {
            separated = true;
            if (i > 0) {
                y += 1;
                e.separator_y = y;
            }
            y += 3;
        }
        e.y = y;
        e.height = members[i].marker == 0 ? heights.full : heights.shorter;
        entries.push_back(e);
        y += e.height + 1;
    }
    return entries;
}

int xirr_group_needed_height(const std::vector<xirr_group_member> &members, const xirr_group_heights &heights)
{
    int unmarked = 0, marked = 0;
    for (const xirr_group_member &m : members)
        ++(m.marker == 0 ? unmarked : marked);
    // E.g. two unmarked and one marked member, full 24, shorter 13: 48 + 13 + 3 + 1 + 6 = 71; the
    // 6 is added for marker 1 too.
    if (unmarked + marked == 0)
        return 1;
    return unmarked * heights.full + marked * heights.shorter + unmarked + marked + 1 + (marked ? 6 : 0);
}

int xirr_group_member_at(const std::vector<xirr_group_entry> &entries, int y)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        // The upper bound is inclusive, so the free row after an entry belongs to it; the first
        // match wins.
        if (y >= entries[i].y && y <= entries[i].y + entries[i].height)
            return (int)i;
    }
    return -1;
}
