/*
 * Holds one character's ints, texts and popup geometry, with every int starting at its table
 * default. popup_key normalises a name by cutting it to max_name_length bytes and then passing it
 * through xirr_xml_make_storable. Both lookup and storing compare names in that form, so a
 * 120-byte name finds the record stored under its first 99 bytes.
 */
#include "config/single_config.h"

#include "foundation/debug_log.h"
#include "foundation/xml_text.h"

namespace {

// A popup name as stored: cut to its limit, bytes made storable.
std::string popup_key(const char *name)
{
    std::string key(name ? name : "");
    if (key.size() > single_popup_window::max_name_length)
        key.resize(single_popup_window::max_name_length);
    xirr_xml_make_storable(key);
    return key;
}

}  // namespace

single_config::single_config()
{
    for (int id = 0; id < xirr_cfg_count; id++)
        value[id] = xirr_config_settings[id].default_value;
}

std::string *single_config::text(xirr_config_setting id)
{
    // Casts away const from the const overload's result; the object itself is not const.
    return const_cast<std::string *>(static_cast<const single_config *>(this)->text(id));
}

const std::string *single_config::text(xirr_config_setting id) const
{
    switch (id) {
    case xirr_cfg_name: return &name;
    case xirr_cfg_font: return &font;
    case xirr_cfg_button_font: return &button_font;
    default: return nullptr;
    }
}

void single_config::bring_in_range()
{
    for (int id = 0; id < xirr_cfg_count; id++)
        value[id] = xirr_config_in_range((xirr_config_setting)id, value[id]);
}

void single_config::reset_to_defaults()
{
    for (int id = 0; id < xirr_cfg_count; id++)
        if (id != xirr_cfg_font_size && id != xirr_cfg_button_font_size)
            value[id] = xirr_config_settings[id].default_value;
}

const single_popup_window *single_config::find_popup(const char *name) const
{
    std::string key = popup_key(name);
    for (const single_popup_window &entry : popups)
        if (entry.name == key)
            return &entry;
    return nullptr;
}

void single_config::store_popup(const single_popup_window &entry)
{
    single_popup_window stored = entry;
    stored.name = popup_key(entry.name.c_str());
    // An update replaces the first match in place and keeps its position, so the last entry is the
    // one added earliest, not the least recently updated.
    for (single_popup_window &existing : popups) {
        if (existing.name == stored.name) {
            existing = stored;
            return;
        }
    }
    popups.insert(popups.begin(), stored);
    // An insert exceeds the limit by at most one, so a single pop_back suffices: with 64 records,
    // a new name makes 65 and the last one goes.
    if (popups.size() > single_popup_window::max_records) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in single_config::store_popup(), more than %zu popup records, "
                              "forgetting '%s'.\n", single_popup_window::max_records,
                              popups.back().name.c_str());
        popups.pop_back();
    }
}
