/*
 * Keeps the live popups in a vector in order of creation and gives each one an id from a counter
 * that clear() never resets, so an id names at most one popup. add() refuses duplicate names and
 * enforces the max_popups cap. Menu ids come from a separate counter that clear() does reset.
 * Every lookup scans the vector in order and returns 0, or null for get(), when nothing matches.
 */
#include "widgets/popup_registry.h"

#include "foundation/debug_log.h"
#include "widgets/popup_definition.h"

int xirr_popup_registry::add(const std::string &name, int menu_only)
{
    // A duplicate name returns 0 without logging, the same value as hitting the cap; find() gives
    // the existing popup's id.
    for (const entry &e : entries_)
        if (e.name == name)
            return 0;
    if ((int)entries_.size() >= max_popups) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_popup_manager::create_window(), %d popup windows already, "
                              "ignoring '%s'.\n", max_popups, name.c_str());
        return 0;
    }
    int menu_id = 0;
    // menu_used_ only grows until clear(), so the 17th popup created since a clear gets menu_id 0
    // even if earlier ones are gone.
    if (menu_used_ < menu_items) {
        menu_id = first_menu_id + menu_used_++;
    } else if (xirr_debug_level > 1) {
        xirr_debug_printf("xirr_mw::add_popup_menu_item : too many popup windows!\n");
    }
    entries_.push_back(entry{next_id_++, name, menu_only != 0, menu_id});
    return entries_.back().id;
}

int xirr_popup_registry::find(const char *name) const
{
    // The raw name is turned into a popup name before comparing, as the stored names already are.
    std::string key = xirr_popup_name(name);
    for (const entry &e : entries_)
        if (e.name == key)
            return e.id;
    return 0;
}

int xirr_popup_registry::find_by_menu_id(int menu_id) const
{
    for (const entry &e : entries_)
        if (menu_id != 0 && e.menu_id == menu_id)
            return e.id;
    return 0;
}

int xirr_popup_registry::nth(int k) const
{
    if (k <= 0)
        return 0;
    // Two passes over the newest-first view: ordinary popups, then menu-only ones, with k counting
    // down across both. With ordinary A and B and menu-only C created in that order, k=1 gives B,
    // k=2 gives A and k=3 gives C.
    for (int menu_only = 0; menu_only <= 1; menu_only++) {
        for (auto e = entries_.rbegin(); e != entries_.rend(); ++e) {
            if (e->menu_only == menu_only && --k == 0)
                return e->id;
        }
    }
    return 0;
}

const xirr_popup_registry::entry *xirr_popup_registry::get(int id) const
{
    for (const entry &e : entries_)
        if (e.id == id)
            return &e;
    return nullptr;
}

void xirr_popup_registry::clear()
{
    // next_id_ is left alone, so ids handed out before the clear never match again.
    entries_.clear();
    menu_used_ = 0;
}
