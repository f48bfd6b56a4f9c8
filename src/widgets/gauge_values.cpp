/*
 * Turns the server's gauge payloads into stored values and an effect for the window. The number
 * handlers read through field_reader, which splits on spaces, tabs and newlines and converts each
 * field with xirr_gauge_field_value. enemy_hp splits by hand, because its name is the raw rest of
 * the payload. Values are written into the members as they are read, so a handler that stops early
 * keeps what it already read. The returned xirr_gauge_effect only reports; the caller acts on it.
 */
#include "widgets/gauge_values.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>

namespace {

// '\r' is not a separator: it stays inside a field, where xirr_gauge_field_value stops at it as a
// non-digit.
bool is_separator(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// Walks the fields of a payload: next() gives the next field's bounds.
class field_reader {
public:
    // A null text reads as an empty payload whatever length says, so next() returns 0 at once.
    field_reader(const char *text, size_t length) : text_(text ? text : ""), length_(text ? length : 0) {}

    // The next field, or 0 at the end of the payload.
    int next(const char **field, size_t *field_length)
    {
        // Runs of separators are skipped before each field, so they never produce empty fields.
        while (pos_ < length_ && is_separator(text_[pos_]))
            ++pos_;
        if (pos_ >= length_)
            return 0;
        const size_t start = pos_;
        while (pos_ < length_ && !is_separator(text_[pos_]))
            ++pos_;
        *field = text_ + start;
        *field_length = pos_ - start;
        return 1;
    }

    // The next field's value, or 0 at the end.
    int next_value(int *value)
    {
        const char *field = nullptr;
        size_t length = 0;
        if (!next(&field, &length))
            return 0;
        *value = xirr_gauge_field_value(field, length);
        return 1;
    }

private:
    const char *text_;
    size_t length_;
    size_t pos_ = 0;
};

xirr_gauge_effect::visibility visibility_for(const xirr_gauge_settings &s)
{
    return s.enemy_hpbar_enable || s.hpbar_enable || s.exp_display ? xirr_gauge_effect::show
                                                                  : xirr_gauge_effect::hide;
}

}  // namespace

int xirr_gauge_field_value(const char *text, size_t length)
{
    size_t i = 0;
    int negative = 0;
    if (i < length && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    for (; i < length && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps value * 10 + 9 far inside int64 and still lets
        // "-2147483648" come out as INT_MIN. E.g. "-99999999999" returns INT_MIN, "+12abc" returns
        // 12 and "abc" returns 0.
        if (value > static_cast<int64_t>(INT_MAX) + 1)
            value = static_cast<int64_t>(INT_MAX) + 1;   // saturate; stays far from overflow
    }
    if (negative)
        return static_cast<int>(std::max<int64_t>(-value, INT_MIN));
    // A positive value capped at INT_MAX + 1 comes back as INT_MAX here.
    return static_cast<int>(std::min<int64_t>(value, INT_MAX));
}

xirr_gauge_effect xirr_gauge_values::hit_points(const char *payload, size_t length)
{
    int *const slots[6] = {&hp, &max_hp, &mana, &max_mana, &move, &max_move};
    field_reader reader(payload, length);
    xirr_gauge_effect effect;
    int changed = 0;
    for (int i = 0; i < 6; ++i) {
        int value = 0;
        // A missing field ends the loop with redraw left 0, but the slots read before it keep
        // their new values; e.g. "5 10" sets hp 5 and max_hp 10 and asks for no redraw.
        if (!reader.next_value(&value)) {
            if (i == 0)
                hp = 0;   // an empty payload reads as one empty field
            return effect;
        }
        changed |= *slots[i] != value;
        *slots[i] = value;
    }
    effect.redraw = changed;
    return effect;
}

xirr_gauge_effect xirr_gauge_values::clear_enemy(const xirr_gauge_settings &s)
{
    enemy_percent = -1;
    enemy_name = "(no enemy)";
    xirr_gauge_effect effect;
    if (s.enemy_hpbar_enable)
        effect.redraw = 1;
    else
        effect.enemy_bar_off = 1;
    return effect;
}

xirr_gauge_effect xirr_gauge_values::enemy_hp(const char *payload, size_t length,
                                              const xirr_gauge_settings &s)
{
    if (!payload)
        length = 0;
    size_t pos = 0;
    while (pos < length && is_separator(payload[pos]))
        ++pos;
    if (pos >= length)
        return clear_enemy(s);
    size_t end = pos;
    while (end < length && !is_separator(payload[end]))
        ++end;
    const int percent = xirr_gauge_field_value(payload + pos, end - pos);
    const int percent_changed = percent != enemy_percent;
    // The percent is stored before the name is looked at, so it is kept even when no name follows.
    enemy_percent = percent;
    xirr_gauge_effect effect;
    // E.g. "50 " (length 3): end is 2 and 3 >= 3, so the default effect returns (no redraw,
    // visibility kept) with 50 already stored.
    if (end + 1 >= length)   // no name after the separator
        return effect;
    // One separator after the percent is skipped; the rest, inner separators and a trailing
    // newline included, is the name: "50 big orc" gives "big orc", "50  Orc" gives " Orc".
    const std::string name(payload + end + 1, std::min(length - end - 1, xirr_gauge_max_name));
    if (name != enemy_name) {
        enemy_name = name;
        effect.redraw = 1;
    } else {
        effect.redraw = percent_changed;
    }
    effect.visible = visibility_for(s);
    return effect;
}

xirr_gauge_effect xirr_gauge_values::experience(const char *payload, size_t length,
                                                const xirr_gauge_settings &s)
{
    field_reader reader(payload, length);
    int incoming[xirr_gauge_experience_slots] = {};   // past the last number the slots stay 0
    // At the end next_value fails and leaves the slot 0; numbers past the eighth are never read.
    for (int &slot : incoming)
        reader.next_value(&slot);
    // Compared once sorted: the same values in another order draw the same.
    std::sort(std::begin(incoming), std::end(incoming), std::greater<int>());
    const int changed = !std::equal(std::begin(incoming), std::end(incoming), experience_values);
    // The slots are stored even while exp_display is off, so they stay current. E.g. "30 10 20"
    // stores 30, 20, 10 and five zeros.
    std::copy(std::begin(incoming), std::end(incoming), experience_values);
    xirr_gauge_effect effect;
    effect.redraw = changed && s.exp_display;
    return effect;
}
