/*
 * Lays out the bar from the right: the padlock at the right edge, then ping, then time, separated
 * by item_gap, with the sky filling from x=100 up to the time. paint() draws icons, text and
 * padlock from a state. region_at maps an x to a region using the stored geometry, and tooltip_at
 * turns that region into fixed text, so layout must run before either can give useful answers.
 */
#include "widgets/status_bar_painter.h"

#include "gfx/xirr_bitmap.h"
#include "gfx/xirr_glyph_set.h"

#include <cstdio>

const char *const xirr_status_icon_tooltips[xirr_status_icon_count] = {
    "You are not wielding anything.",
    "You are asleep.",
    "Spell 'burning hands'",
    "Spell 'shocking grasp'",
    "Spell 'sickening touch'",
};

namespace {

constexpr xirr_rgb black = {0, 0, 0};
constexpr xirr_rgb green = {0, 255, 0};
constexpr int item_gap = 10;
constexpr int sky_left = 100;
constexpr int time_min_from = 131;   // the time never starts left of this
constexpr int sky_min_width = 21;

bool within(int x, int from, int to)
{
    return x >= from && x <= to;
}

}  // namespace

void xirr_status_bar_painter::layout(int width, int height, const xirr_glyph_set *font)
{
    g_.padlock_to = width;
    g_.padlock_from = width - padlock_width;
    // The ping and time slots are sized from fixed sample strings, so positions do not shift with
    // the values shown.
    const xirr_text_size ping = xirr_measure_text(font, "00000 ms");
    g_.text_y = (height - ping.height) / 2;
    g_.ping_to = g_.padlock_from - item_gap;
    g_.ping_from = g_.ping_to - ping.width;
    const xirr_text_size time = xirr_measure_text(font, "00:00 pm");
    g_.time_to = g_.ping_from - item_gap;
    g_.time_from = g_.time_to - time.width;
    // For width 200 with ping and time each 50 wide: padlock 179..200, ping 119..169, time
    // 59..109. Since 59 < 131, all of them shift right by 72 and the sky gets 21. With width 600
    // the time starts at 459 and the sky gets 349.
    if (g_.time_from < time_min_from) {
        // Too narrow: the sky keeps its least width and the items right of
        // it move right, past the bar's end if need be.
        const int shift = time_min_from - g_.time_from;
        g_.time_from += shift;
        g_.time_to += shift;
        g_.ping_from += shift;
        g_.ping_to += shift;
        g_.padlock_from += shift;
        g_.padlock_to += shift;
        g_.sky_width = sky_min_width;
    } else {
        g_.sky_width = g_.time_from - sky_left - item_gap;
    }
    g_.sky_x = sky_left;
    g_.sky_y = 1;
    // The sky leaves one pixel above and below and is never less than 1 high.
    g_.sky_height = height - 2 < 1 ? 1 : height - 2;
}

void xirr_status_bar_painter::paint(xirr_bitmap &bitmap, const xirr_status_bar_state &state,
                                    const xirr_status_pictures &pictures, const xirr_glyph_set *font) const
{
    bitmap.Clear(black);
    if (font && state.ping.count() > 0) {
        char text[32];
        // %5d pads the number to the width of the "00000 ms" sample that the slot was measured
        // with.
        snprintf(text, sizeof text, "%5d ms", state.ping.average());
        bitmap.DrawTextTransparent(*font, text, g_.ping_from, g_.text_y, green);
    }
    if (font && !state.time_text.empty()) {
        const xirr_text_size size = xirr_measure_text(font, state.time_text.c_str());
        // The time is right-aligned at time_to, so shorter texts hug the ping.
        bitmap.DrawTextTransparent(*font, state.time_text.c_str(), g_.time_to - size.width, g_.text_y,
                                   state.time_colour);
    }
    if (state.locked && pictures.padlock && pictures.padlock->IsOk())
        bitmap.DrawBitmapUseAlpha(*pictures.padlock, g_.padlock_from, 0);
    for (int i = 0; i < xirr_status_icon_count; ++i) {
        const xirr_bitmap *icon = pictures.icons[i];
        if (state.icon_on[i] && icon && icon->IsOk())
            bitmap.DrawBitmapUseAlpha(*icon, icon_x + icon_pitch * i, 2);
    }
}

xirr_status_region xirr_status_bar_painter::region_at(int x, int locked, int *icon) const
{
    for (int i = 0; i < xirr_status_icon_count; ++i) {
        // Each icon's hit range is 18 pixels inclusive, matching icon_pitch, so neighbouring icons
        // do not overlap. Icons count even when off, and tooltip_at then returns null for them.
        if (within(x, icon_x + icon_pitch * i, icon_x + 17 + icon_pitch * i)) {
            *icon = i;
            return XIRR_STATUS_ICON;
        }
    }
    if (within(x, g_.ping_from, g_.ping_to))
        return XIRR_STATUS_PING;
    if (within(x, g_.time_from, g_.time_to))
        return XIRR_STATUS_TIME;
    // The padlock region counts only while locked.
    if (locked && within(x, g_.padlock_from, g_.padlock_to))
        return XIRR_STATUS_PADLOCK;
    return XIRR_STATUS_NOWHERE;
}

const char *xirr_status_bar_painter::tooltip_at(int x, const xirr_status_bar_state &state) const
{
    int icon = 0;
    switch (region_at(x, state.locked, &icon)) {
    case XIRR_STATUS_ICON:
        // An icon that is off gives no tooltip.
        return state.icon_on[icon] ? xirr_status_icon_tooltips[icon] : nullptr;
    case XIRR_STATUS_PING:
        return "This is the round trip server ping time.\nValues above 500 ms indicate network lag.";
    case XIRR_STATUS_TIME:
        return "This is the in-game time of day.";
    case XIRR_STATUS_PADLOCK:
        return "Scrolling is locked (click to unlock).";
    case XIRR_STATUS_NOWHERE:
        break;
    }
    return nullptr;
}
