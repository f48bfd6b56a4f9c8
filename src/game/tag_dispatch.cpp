#include "game/tag_dispatch.h"

#include "config/zv_config.h"
#include "foundation/bounded_text.h"
#include "foundation/debug_log.h"
#include "foundation/text_utils.h"
#include "game/status_report.h"

#include <cstring>

namespace {

const char no_popup_message[] = "Sorry, no popup window by that name has been defined.\n";

void log_no_handler(const char *name)
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("Warning in xirr_mw::process_tagged_data(), no handler for tag '%s'.\n",
                          name);
}

void log_bad_dirs(const char *payload)
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("Warning in xirr_mw::process_tagged_data(), bad dirs string '%s'.\n",
                          payload);
}

// A letter of the exits word carries five bits: 'A' is 0, '`' is 31.
int exit_bits(char c) { return c >= 'A' && c <= 'A' + 31 ? c - 'A' : -1; }

// The number after a tag name's prefix: 1 and *number when digits follow the
// prefix and give a value above 0, else 0.
int numbered_tag(const char *name, const char *prefix, int *number)
{
    size_t n = strlen(prefix);
    if (strncmp(name, prefix, n) != 0 || name[n] < '0' || name[n] > '9')
        return 0;
    return parse_int_text(name + n, number) && *number > 0;
}

}  // namespace

// The tags in the order they are tried; numbered button tags come after.
const xirr_tag_dispatch::tag_entry xirr_tag_dispatch::tags[] = {
    {"login", &xirr_tag_dispatch::handle_login},
    {"map", &xirr_tag_dispatch::handle_map},
    {"walkfail", &xirr_tag_dispatch::handle_walkfail},
    {"dirs", &xirr_tag_dispatch::handle_dirs},
    {"areaname", &xirr_tag_dispatch::handle_areaname},
    {"combat", &xirr_tag_dispatch::handle_combat},
    {"ncombat", &xirr_tag_dispatch::handle_ncombat},
    {"uuid", &xirr_tag_dispatch::handle_uuid},
    {"enemyhp", &xirr_tag_dispatch::handle_enemyhp},
    {"group", &xirr_tag_dispatch::handle_group},
    {"xpp", &xirr_tag_dispatch::handle_xpp},
    {"event", &xirr_tag_dispatch::handle_event},
    {"hp", &xirr_tag_dispatch::handle_hp},
    {"sound", &xirr_tag_dispatch::handle_sound},
    {"bclear", &xirr_tag_dispatch::handle_bclear},
    {"window_create", &xirr_tag_dispatch::handle_window_create},
    {"append", &xirr_tag_dispatch::handle_append},
    {"unappend", &xirr_tag_dispatch::handle_unappend},
    {"chdiv", &xirr_tag_dispatch::handle_chdiv},
    {"chudiv", &xirr_tag_dispatch::handle_chudiv},
    {"divert", &xirr_tag_dispatch::handle_divert},
    {"undivert", &xirr_tag_dispatch::handle_undivert},
    {"config", &xirr_tag_dispatch::handle_config},
    {"skystate", &xirr_tag_dispatch::handle_skystate},
    {"icons", &xirr_tag_dispatch::handle_icons},
};

xirr_tag_dispatch::xirr_tag_dispatch(xirr_dispatch_callbacks *window, ZvConfig &config)
    : cb_(window), config_(config)
{
}

int xirr_tag_dispatch::process_tagged_data(const char *name, const char *payload, size_t length)
{
    if (!name) {
        xirr_debug_log("Error in xirr_mw::process_tagged_data(), NULL tag name.",
                       XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    if (!payload) {
        payload = "";
        length = 0;
    }
    for (const tag_entry &tag : tags) {
        if (strcmp(name, tag.name) == 0) {
            if ((this->*tag.handle)(name, payload, length))
                return 1;
            log_no_handler(name);
            return 0;
        }
    }
    if (handle_numbered_button(name, payload, length))
        return 1;
    log_no_handler(name);
    return 0;
}

int xirr_tag_dispatch::route(int (xirr_dispatch_callbacks::*receiver)(const char *, size_t),
                             const char *payload, size_t length)
{
    return cb_ && (cb_->*receiver)(payload, length);
}

// The payload's first line names the character: it goes into the title and
// selects the character's configuration. Without a name the title and the
// configuration stay; play begins either way.
int xirr_tag_dispatch::handle_login(const char *, const char *payload, size_t)
{
    xirr_bounded_text character;
    character.append(payload, strcspn(payload, "\n"));
    if (character.length > 0) {
        xirr_bounded_text title;
        title.append("Tarn Hollow - Player ");
        title.append(character.c_str());
        if (cb_)
            cb_->set_title(title.c_str());
        config_.switch_to_character(character.c_str());
    }
    login_state_ = playing;
    if (cb_)
        cb_->logged_in();
    status_report_pending_ = 1;
    return 1;
}

int xirr_tag_dispatch::handle_map(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::automap_data, payload, length);
}

int xirr_tag_dispatch::handle_walkfail(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::automap_walkfail, payload, length);
}

// "on" or "off" for the direction buttons, then a two-letter exits word whose
// letters carry five bits each: ((c0 - 'A') << 5) | (c1 - 'A'). An exits
// word with letters outside 'A'..'`', or only one letter, is logged and
// ignored rather than turned into a mask with stray bits.
int xirr_tag_dispatch::handle_dirs(const char *, const char *payload, size_t)
{
    if (word_equals(payload, "on") || word_equals(payload, "off")) {
        if (cb_)
            cb_->direction_buttons_enable(word_equals(payload, "on"));
    } else {
        log_bad_dirs(payload);
    }
    const char *exits = next_arg(payload);
    if (!exits)
        return 1;
    int high = exit_bits(exits[0]);
    int low = high < 0 ? -1 : exit_bits(exits[1]);
    if (low < 0) {
        log_bad_dirs(payload);
        return 1;
    }
    int mask = high << 5 | low;
    if (cb_) {
        cb_->direction_buttons_exits(mask);
        cb_->automap_exits(mask);
    }
    return 1;
}

int xirr_tag_dispatch::handle_areaname(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::automap_title, payload, length);
}

int xirr_tag_dispatch::handle_combat(const char *, const char *, size_t)
{
    return cb_ && cb_->automap_combat(1);
}

// Combat over: the automap's flag goes off and the enemy bar empties, as an
// empty "enemyhp" would make it.
int xirr_tag_dispatch::handle_ncombat(const char *, const char *, size_t)
{
    int handled = cb_ && cb_->automap_combat(0);
    return handle_enemyhp("enemyhp", "", 0) || handled;
}

int xirr_tag_dispatch::handle_uuid(const char *, const char *payload, size_t)
{
    config_.set_uuid(payload);
    if (cb_)
        cb_->identifier_changed(config_.get_uuid());
    return 1;
}

int xirr_tag_dispatch::handle_enemyhp(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::enemy_hp, payload, length);
}

int xirr_tag_dispatch::handle_group(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::group, payload, length);
}

int xirr_tag_dispatch::handle_xpp(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::experience, payload, length);
}

// Events: "colorflash" (first word, any case) with the flash's arguments,
// and the exact payloads "zvpong", "newcreate" and "logoff".
int xirr_tag_dispatch::handle_event(const char *, const char *payload, size_t)
{
    if (word_equals(payload, "colorflash")) {
        if (config_.get_colorflash_enable() && cb_) {
            const char *arguments = next_arg(payload);
            cb_->colour_flash(text_target_, arguments ? arguments : "");
        }
    } else if (strcmp(payload, "zvpong") == 0) {
        if (cb_)
            cb_->pong();
    } else if (strcmp(payload, "newcreate") == 0) {
        login_state_ = creating_character;
    } else if (strcmp(payload, "logoff") == 0) {
        login_state_ = logging_off;
    } else if (xirr_debug_level > 1) {
        xirr_debug_printf("Warning in xirr_mw::process_tagged_data(), got unhandled event '%s'.\n",
                          payload);
    }
    return 1;
}

int xirr_tag_dispatch::handle_hp(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::hit_points, payload, length);
}

// Sounds are dropped unless the system audio setting is on.
int xirr_tag_dispatch::handle_sound(const char *, const char *payload, size_t length)
{
    if (!config_.GetSystemAudio())
        return 1;
    return route(&xirr_dispatch_callbacks::sound, payload, length);
}

int xirr_tag_dispatch::handle_bclear(const char *, const char *, size_t)
{
    return cb_ && cb_->hint_buttons_clear();
}

int xirr_tag_dispatch::handle_window_create(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::popup_create, payload, length);
}

int xirr_tag_dispatch::handle_append(const char *, const char *payload, size_t)
{
    open_popup_target(payload, appended);
    return 1;
}

int xirr_tag_dispatch::handle_unappend(const char *, const char *, size_t)
{
    if (!close_popup_target() && xirr_debug_level > 1)
        xirr_debug_printf("Warning in xirr_mw::process_tagged_data(), 'unappend' without an append.\n");
    return 1;
}

int xirr_tag_dispatch::handle_chdiv(const char *, const char *payload, size_t)
{
    if (!cb_ || !cb_->channel_divert(payload))
        return 0;
    channel_divert_ = 1;
    return 1;
}

int xirr_tag_dispatch::handle_chudiv(const char *, const char *, size_t)
{
    if (!cb_ || !cb_->channel_undivert())
        return 0;
    channel_divert_ = 0;
    return 1;
}

int xirr_tag_dispatch::handle_divert(const char *, const char *payload, size_t)
{
    open_popup_target(payload, diverted);
    return 1;
}

int xirr_tag_dispatch::handle_undivert(const char *, const char *, size_t)
{
    if (!close_popup_target() && xirr_debug_level > 1)
        xirr_debug_printf("Warning in xirr_mw::process_tagged_data(), 'undivert' without a divert.\n");
    return 1;
}

int xirr_tag_dispatch::handle_config(const char *, const char *payload, size_t)
{
    if (!cb_)
        return 0;
    cb_->config_command(payload);
    return 1;
}

int xirr_tag_dispatch::handle_skystate(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::sky_state, payload, length);
}

int xirr_tag_dispatch::handle_icons(const char *, const char *payload, size_t length)
{
    return route(&xirr_dispatch_callbacks::icons, payload, length);
}

// "bf" and "b" names need a digit right after the prefix, so "bf3" is never
// a hint button and "bfx" is neither.
int xirr_tag_dispatch::handle_numbered_button(const char *name, const char *payload,
                                              size_t length)
{
    int number = 0;
    if (numbered_tag(name, "bf", &number)) {
        return cb_ && cb_->fkey_button(number, name, payload, length);
    }
    if (numbered_tag(name, "b", &number)) {
        return cb_ && cb_->hint_button(number, name, payload, length);
    }
    return 0;
}

// A popup that is still the target from an unclosed "divert" or "append" is
// ended first, so it is never left with its updates suspended. A diverted
// popup is emptied and suspended so that its new contents are drawn once,
// at "undivert"; an appended one keeps its contents and shows text at once.
void xirr_tag_dispatch::open_popup_target(const char *name, target_mode mode)
{
    close_popup_target();
    int popup = cb_ ? cb_->find_popup(name) : 0;
    if (popup <= 0) {
        if (cb_)
            cb_->reset_colours(main_display);
        show_main("\n");
        show_main(no_popup_message);
        show_main("\n");
        if (cb_)
            cb_->repaint(main_display);
        return;
    }
    text_target_ = popup;
    target_mode_ = mode;
    if (mode == diverted) {
        if (cb_) {
            cb_->suspend_updates(popup);
            cb_->clear(popup);
        }
    }
}

// A diverted popup is rebuilt once and keeps the scroll position the user
// had; an appended one scrolls to its newest text.
int xirr_tag_dispatch::close_popup_target()
{
    if (target_mode_ == no_popup)
        return 0;
    int popup = text_target_;
    if (cb_)
        cb_->repaint(popup);
    if (target_mode_ == diverted) {
        if (cb_) {
            int position = cb_->scroll_position(popup);
            cb_->resume_updates(popup);
            cb_->set_scroll_position(popup, position);
        }
    } else if (cb_) {
        cb_->scroll_to_end(popup);
    }
    text_target_ = main_display;
    target_mode_ = no_popup;
    return 1;
}

void xirr_tag_dispatch::popups_closed()
{
    text_target_ = main_display;
    target_mode_ = no_popup;
}

void xirr_tag_dispatch::show_main(const char *text)
{
    if (cb_)
        cb_->show(main_display, text);
}

void xirr_tag_dispatch::send_client_status_report()
{
    xirr_bounded_text report;
    xirr_build_client_status_report(config_, &report);
    if (cb_)
        cb_->process_command(report.c_str());
}

int xirr_tag_dispatch::send_pending_status_report()
{
    if (!status_report_pending_ || login_state_ != playing)
        return 0;
    status_report_pending_ = 0;
    send_client_status_report();
    return 1;
}
