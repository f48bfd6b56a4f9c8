// The tag dispatcher's view of the main window.
#include "app/main_window_glue.h"

#include "app/main_window.h"
#include "automap/automap_window.h"
#include "display/ansi_display_window.h"
#include "display/channel_window.h"
#include "widgets/button_bars.h"
#include "widgets/group_display.h"
#include "widgets/popup_manager.h"
#include "widgets/status_bar.h"
#include "widgets/status_display.h"

void xirr_mw_dispatch_glue::set_title(const char *title)
{
    // The title arrives as UTF-8 bytes and is converted before it is set on the frame.
    mw_.SetTitle(wxString::FromUTF8(title));
}

void xirr_mw_dispatch_glue::logged_in()
{
    mw_.logged_in();
}

void xirr_mw_dispatch_glue::identifier_changed(const char *identifier)
{
    mw_.connection().set_identifier(identifier);
}

void xirr_mw_dispatch_glue::pong()
{
    mw_.pong_received();
}

void xirr_mw_dispatch_glue::process_command(const char *line)
{
    // Passes 0 as the second argument, where the automap's walk commands pass 1.
    mw_.commands().process_user_command(line, 0);
}

void xirr_mw_dispatch_glue::config_command(const char *payload)
{
    mw_.commands().config_cmd_process(payload);
}

// --- Text targets: 0 the main display, else a popup's id.

int xirr_mw_dispatch_glue::find_popup(const char *name)
{
    // The number returned is used as the target t in the text methods below.
    return mw_.popups().find(name);
}

xirr_ansi_display &xirr_mw_dispatch_glue::target(int t)
{
    // Every text method resolves t through text_display() on each call; no display is cached here.
    return mw_.text_display(t);
}

void xirr_mw_dispatch_glue::suspend_updates(int t)
{
    // Paired with resume_updates(t) below for the same target.
    target(t).suspend_updates();
}

void xirr_mw_dispatch_glue::resume_updates(int t)
{
    target(t).resume_updates();
}

void xirr_mw_dispatch_glue::clear(int t)
{
    target(t).clear();
}

void xirr_mw_dispatch_glue::repaint(int t)
{
    target(t).refresh();
}

int xirr_mw_dispatch_glue::scroll_position(int t)
{
    // Reads the position that set_scroll_position() later restores.
    return target(t).get_scroll_bar_position();
}

void xirr_mw_dispatch_glue::set_scroll_position(int t, int position)
{
    target(t).set_scroll_position(position);
}

void xirr_mw_dispatch_glue::scroll_to_end(int t)
{
    target(t).scroll_to_end();
}

void xirr_mw_dispatch_glue::reset_colours(int t)
{
    target(t).reset_colors();
}

void xirr_mw_dispatch_glue::show(int t, const char *text)
{
    target(t).display_text(text);
}

void xirr_mw_dispatch_glue::colour_flash(int t, const char *arguments)
{
    target(t).parse_colorflash(arguments);
}

// --- The automap.

int xirr_mw_dispatch_glue::automap_data(const char *payload, size_t length)
{
    // Each automap, gauge, button, group, status, sound and channel handler returns 1 whatever the
    // widget does with the payload. Payload and length are passed through unchanged.
    mw_.automap()->map(payload, length);
    return 1;
}

int xirr_mw_dispatch_glue::automap_walkfail(const char *payload, size_t length)
{
    mw_.automap()->walkfail(payload, length);
    return 1;
}

int xirr_mw_dispatch_glue::automap_title(const char *payload, size_t length)
{
    mw_.automap()->set_area_name(payload, length);
    return 1;
}

int xirr_mw_dispatch_glue::automap_combat(int on)
{
    mw_.automap()->set_combat(on);
    return 1;
}

int xirr_mw_dispatch_glue::automap_exits(int mask)
{
    mw_.automap()->set_exits(mask);
    return 1;
}

// --- The gauge strip.

int xirr_mw_dispatch_glue::enemy_hp(const char *payload, size_t length)
{
    // The enemy-HP and experience handlers fetch gauge_settings() on every call. hit_points()
    // takes no settings.
    mw_.gauges()->enemy_hp(payload, length, mw_.gauge_settings());
    return 1;
}

int xirr_mw_dispatch_glue::experience(const char *payload, size_t length)
{
    mw_.gauges()->experience(payload, length, mw_.gauge_settings());
    return 1;
}

int xirr_mw_dispatch_glue::hit_points(const char *payload, size_t length)
{
    mw_.gauges()->hit_points(payload, length);
    return 1;
}

// --- Button bars.

int xirr_mw_dispatch_glue::direction_buttons_enable(int on)
{
    // The flag is forwarded exactly as received.
    mw_.buttons().directions.set_enabled(on);
    return 1;
}

int xirr_mw_dispatch_glue::direction_buttons_exits(int mask)
{
    mw_.buttons().directions.set_exits(mask);
    return 1;
}

int xirr_mw_dispatch_glue::hint_buttons_clear()
{
    mw_.buttons().hints.clear_all();
    return 1;
}

int xirr_mw_dispatch_glue::hint_button(int number, const char *name, const char *payload, size_t length)
{
    mw_.buttons().hints.setup_button(number, name, payload, length);
    return 1;
}

// The name parameter is dropped. Function-key buttons are set up from the number and the payload
// only, while hint buttons also take the name.
int xirr_mw_dispatch_glue::fkey_button(int number, const char *, const char *payload, size_t length)
{
    mw_.buttons().fkeys.setup_button(number, payload, length);
    return 1;
}

// --- The group display and the status bar.

int xirr_mw_dispatch_glue::group(const char *payload, size_t length)
{
    // group_settings() is read fresh for each group update.
    mw_.group_display()->update(payload, length, mw_.group_settings());
    return 1;
}

int xirr_mw_dispatch_glue::sky_state(const char *payload, size_t length)
{
    mw_.status_bar()->sky_state(payload, length);
    return 1;
}

int xirr_mw_dispatch_glue::icons(const char *payload, size_t length)
{
    mw_.status_bar()->icons(payload, length);
    return 1;
}

// --- Sound.

int xirr_mw_dispatch_glue::sound(const char *payload, size_t length)
{
    mw_.sound().play(payload, length);
    return 1;
}

// --- Popup windows and the channel window.

int xirr_mw_dispatch_glue::popup_create(const char *payload, size_t length)
{
    mw_.popups().create_window(payload, length);
    return 1;
}

int xirr_mw_dispatch_glue::channel_divert(const char *name)
{
    mw_.channels().divert(name);
    return 1;
}

int xirr_mw_dispatch_glue::channel_undivert()
{
    mw_.channels().clear_divert_channel();
    return 1;
}
