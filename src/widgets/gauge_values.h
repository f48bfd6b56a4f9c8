#pragma once
// The numbers the gauge strip shows and the server messages that set them:
// "hp" (health, mana, movement and their maxima), "enemyhp" (the enemy's
// health percentage and name), "ncombat" (no enemy) and "xpp" (up to eight
// experience values in tenths of a percent). No toolkit; each handler
// answers whether the strip must be redrawn and whether it should be shown.
//
// Payloads come from the server and are never trusted: fields are
// separated by spaces, tabs or newlines; each field's value is its leading
// decimal number with an optional sign (0 when there is none), saturated to
// the int range; extra fields are ignored and the name is cut to
// xirr_gauge_max_name characters.

#include <cstddef>
#include <string>

constexpr int xirr_gauge_experience_slots = 8;
constexpr size_t xirr_gauge_max_name = 5999;

// The three per-character settings that switch the strip's parts on.
struct xirr_gauge_settings {
    int hpbar_enable = 0;
    int exp_display = 0;
    int enemy_hpbar_enable = 0;
};

// What a message asks of the window: redraw it, show or hide it, turn its
// enemy bar off.
struct xirr_gauge_effect {
    enum visibility { keep, show, hide };
    int redraw = 0;
    visibility visible = keep;
    int enemy_bar_off = 0;
};

class xirr_gauge_values {
public:
    // The values of a fresh start and of reset(): no player values (hp -1 of
    // 1 ...), no enemy, no experience.
    xirr_gauge_values() = default;
    void reset() { *this = xirr_gauge_values(); }

    // "hp": six fields in order; each is stored as it is read. Redraw only
    // when all six were present and one of them changed. An empty payload
    // counts as one empty field (hp becomes 0).
    xirr_gauge_effect hit_points(const char *payload, size_t length);
    // "enemyhp": empty clears the enemy (see clear_enemy); otherwise the
    // percentage, then the name: the whole rest after one separator.
    // Shows the strip when any setting is on, hides it otherwise.
    xirr_gauge_effect enemy_hp(const char *payload, size_t length, const xirr_gauge_settings &s);
    // An empty "enemyhp" and "ncombat": percent -1, "(no enemy)"; redraw when
    // the enemy bar setting is on, otherwise the enemy bar goes off.
    xirr_gauge_effect clear_enemy(const xirr_gauge_settings &s);
    // "xpp": slot i takes the i-th number, later slots 0, numbers past the
    // eighth are ignored; the slots are kept sorted largest first. Redraw
    // when a sorted slot changed and the experience setting is on.
    xirr_gauge_effect experience(const char *payload, size_t length, const xirr_gauge_settings &s);

    int hp = -1, max_hp = 1;
    int mana = -1, max_mana = 1;
    int move = -1, max_move = 1;
    int enemy_percent = -1;
    std::string enemy_name = "(no enemy)";
    int experience_values[xirr_gauge_experience_slots] = {};
};

// The leading decimal number of text[0..length) with an optional sign,
// saturated to the int range; 0 when there is none.
int xirr_gauge_field_value(const char *text, size_t length);
