/*
 * Every override except find_popup appends one text event to events, built from a label, the
 * target number and any payload, so a test can check a whole run of calls with one comparison.
 * Every call that hands data to a display returns 1. scroll_position returns one shared value
 * whatever the display. dispatch_fixture joins a scratch directory, a configuration built on it, a
 * recorder and a dispatcher given both, and sets the configuration to its defaults before any tag
 * is sent. tag passes a payload together with its length.
 */
#pragma once
// A stand-in for the main window and its displays behind the tag
// dispatcher: it records every call as one readable event, knows a few
// popup windows by name, and gives the dispatcher a configuration of its
// own in a scratch directory.

#include "config/zv_config.h"
#include "game/tag_dispatch.h"

#include "../foundation/log_test_support.h"

#include <map>
#include <string>
#include <vector>

namespace th_test {

struct dispatch_recorder : xirr_dispatch_callbacks {
    // Popup names that find_popup knows, with the numbers it returns for them; any other name
    // gives 0, so a test can tell a known popup from an unknown one.
    std::map<std::string, int> popups = {{"inventory", 5}, {"who", 6}};
    int scroll = 17;   // every display's scroll position
    // Every recorded call in call order; tests clear it between phases and compare it whole.
    std::vector<std::string> events;

    void add(const std::string &event) { events.push_back(event); }
    // Records a display's payload; every display exists.
    int got(const std::string &what, const char *payload, size_t length)
    {
        // The payload is taken by length, not up to a terminator, so it need not be
        // null-terminated; e.g. got("sound", "abc", 2) records "sound ab".
        add(what + " " + std::string(payload, length));
        // Always 1, so the dispatcher sees every payload as accepted.
        return 1;
    }
    int got(const std::string &what, int value)
    {
        // The number is recorded in decimal, e.g. automap_exits(12) records "automap_exits 12".
        add(what + " " + std::to_string(value));
        return 1;
    }
    // Targets appear as plain numbers, so clearing popup 5 is recorded as "clear 5".
    static std::string id(int target) { return std::to_string(target); }

    void set_title(const char *title) override { add("title " + std::string(title)); }
    void logged_in() override { add("logged_in"); }
    void identifier_changed(const char *identifier) override
    {
        add("identifier " + std::string(identifier));
    }
    void pong() override { add("pong"); }
    void process_command(const char *line) override { add("command " + std::string(line)); }
    void config_command(const char *payload) override { add("config " + std::string(payload)); }

    int find_popup(const char *name) override
    {
        auto found = popups.find(name);
        // An unknown name gives 0; the lookup itself records no event, so lookups never show up in
        // events.
        return found == popups.end() ? 0 : found->second;
    }
    void suspend_updates(int t) override { add("suspend " + id(t)); }
    void resume_updates(int t) override { add("resume " + id(t)); }
    void clear(int t) override { add("clear " + id(t)); }
    void repaint(int t) override { add("repaint " + id(t)); }
    int scroll_position(int t) override
    {
        add("get_scroll " + id(t));
        // The query is recorded, and the answer is the shared value 17 whatever the target.
        return scroll;
    }
    void set_scroll_position(int t, int position) override
    {
        add("set_scroll " + id(t) + " " + std::to_string(position));
    }
    void scroll_to_end(int t) override { add("scroll_to_end " + id(t)); }
    void reset_colours(int t) override { add("reset_colours " + id(t)); }
    void show(int t, const char *s) override { add("show " + id(t) + " " + s); }
    void colour_flash(int t, const char *a) override { add("colour_flash " + id(t) + " " + a); }

    int automap_data(const char *p, size_t n) override { return got("automap_data", p, n); }
    int automap_walkfail(const char *p, size_t n) override { return got("automap_walkfail", p, n); }
    int automap_title(const char *p, size_t n) override { return got("automap_title", p, n); }
    int automap_combat(int on) override { return got("automap_combat", on); }
    int automap_exits(int mask) override { return got("automap_exits", mask); }
    int direction_buttons_enable(int on) override { return got("direction_enable", on); }
    int direction_buttons_exits(int mask) override { return got("direction_exits", mask); }
    int enemy_hp(const char *p, size_t n) override { return got("enemy_hp", p, n); }
    int experience(const char *p, size_t n) override { return got("experience", p, n); }
    int hit_points(const char *p, size_t n) override { return got("hit_points", p, n); }
    int group(const char *p, size_t n) override { return got("group", p, n); }
    int sound(const char *p, size_t n) override { return got("sound", p, n); }
    int hint_buttons_clear() override
    {
        add("hint_buttons_clear");
        return 1;
    }
    int hint_button(int number, const char *name, const char *p, size_t n) override
    {
        // The button's number and name become part of the label, e.g. hint_button(2, "go", "n", 1)
        // records "hint_button 2 go n".
        return got("hint_button " + std::to_string(number) + " " + name, p, n);
    }
    int fkey_button(int number, const char *name, const char *p, size_t n) override
    {
        return got("fkey_button " + std::to_string(number) + " " + name, p, n);
    }
    int popup_create(const char *p, size_t n) override { return got("popup_create", p, n); }
    int channel_divert(const char *name) override
    {
        add("channel_divert " + std::string(name));
        return 1;
    }
    int channel_undivert() override
    {
        add("channel_undivert");
        return 1;
    }
    int sky_state(const char *p, size_t n) override { return got("sky_state", p, n); }
    int icons(const char *p, size_t n) override { return got("icons", p, n); }
};

// A dispatcher on a recorder, with an unnamed current configuration in a
// scratch directory (every setting at its default).
struct dispatch_fixture {
    // Members are built in declaration order: the scratch directory must exist before the
    // configuration takes its path, and the recorder before the dispatcher that is given its
    // address.
    scratch_dir dir;
    ZvConfig config{dir.path().c_str()};
    dispatch_recorder window;
    xirr_tag_dispatch dispatch{&window, config};

    // This runs after every member is built, so the defaults are in place before any test sends a
    // tag.
    dispatch_fixture() { config.setup_default_config(nullptr); }

    // Sends a tag with its payload's length.
    int tag(const char *name, const std::string &payload = "")
    {
        // The string's own size is passed, so an empty payload arrives as length 0 with a pointer
        // to an empty string.
        return dispatch.process_tagged_data(name, payload.c_str(), payload.size());
    }
};

}  // namespace th_test
