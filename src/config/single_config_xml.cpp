/*
 * Reads and writes one character configuration as XML. The reader walks the child tags of a
 * `single_config` element. It looks each tag up in the settings table, reading text settings as
 * strings and the rest as integers. It descends into `popup_window_list` and maps keys from older
 * files onto current settings. Anything else is skipped, and values are brought in range once at
 * the end. The writer emits every setting in table order, then the popup list, so a written file
 * reads back through the same path.
 */
#include "config/single_config_xml.h"

#include "foundation/debug_log.h"
#include "foundation/text_utils.h"
#include "foundation/xml_reader.h"
#include "foundation/xml_writer.h"

namespace {

// Tag buffers hold this much; longer names are cut (and so never match).
constexpr int tag_size = 10000;
// Longest text setting read from a file.
constexpr int max_text_length = 9999;

// The older colour keys: a non-zero value selects this colour scheme.
const struct {
    const char *key;
    int scheme;
} old_colour_keys[] = {
    {"bright_color_display", 1},
    {"zmud_color_display", 2},
    {"gmud_color_display", 3},
};

// Linear search of the settings table by key. Returns the table index, which is also the index
// into single_config::value, or -1 for a tag that is no setting.
int find_setting(const char *tag)
{
    for (int id = 0; id < xirr_cfg_count; id++)
        if (word_equals(tag, xirr_config_settings[id].key))
            return id;
    return -1;
}

void read_popup(xirr_xml_reader &reader, single_popup_window *entry)
{
    char tag[tag_size];
    // Loops until read_tag yields no further tag. Tags other than the five fields are skipped, so
    // an unknown child element does not derail the read.
    while (reader.read_tag(tag, sizeof tag)) {
        if (word_equals(tag, "name"))
            reader.read_data(&entry->name, (int)single_popup_window::max_name_length);
        else if (word_equals(tag, "x"))
            reader.read_data(&entry->x);
        else if (word_equals(tag, "y"))
            reader.read_data(&entry->y);
        else if (word_equals(tag, "width"))
            reader.read_data(&entry->width);
        else if (word_equals(tag, "height"))
            reader.read_data(&entry->height);
        else
            reader.skip_data();
    }
}

void read_popup_list(xirr_xml_reader &reader, single_config *record)
{
    char tag[tag_size];
    while (reader.read_tag(tag, sizeof tag)) {
        // Anything but a `single_popup_window` element is skipped whole.
        if (!word_equals(tag, "single_popup_window")) {
            reader.skip_data();
            continue;
        }
        single_popup_window entry;
        read_popup(reader, &entry);
        // The cap is checked after read_popup, so a dropped entry's element is still consumed and
        // the reader stays in step. Only the first max_records entries are kept, in file order.
        if (record->popups.size() >= single_popup_window::max_records) {
            if (xirr_debug_level > 1)
                xirr_debug_printf("Warning in read_popup_list(), more than %zu popup records, "
                                  "skipping '%s'.\n", single_popup_window::max_records, entry.name.c_str());
            continue;
        }
        record->popups.push_back(entry);   // the file holds the list in order
    }
}

// Handles the keys that older files hold; 1 when tag was one of them.
int read_old_key(xirr_xml_reader &reader, const char *tag, single_config *record)
{
    int v = 0;
    // Any non-zero value maps to 1, e.g. 5 gives 1. The tag counts as handled even when the read
    // fails, which leaves the setting unchanged.
    if (word_equals(tag, "use_new_layout")) {
        if (reader.read_data(&v))
            record->value[xirr_cfg_current_layout] = v ? 1 : 0;
        return 1;
    }
    for (const auto &old : old_colour_keys) {
        if (word_equals(tag, old.key)) {
            // Only a non-zero value selects the scheme: zmud_color_display=1 sets scheme 2, and
            // zmud_color_display=0 changes nothing. When several of these keys appear, the last
            // non-zero one read wins.
            if (reader.read_data(&v) && v)
                record->value[xirr_cfg_font_colors_setting] = old.scheme;
            return 1;
        }
    }
    return 0;
}

}  // namespace

void xirr_single_config_read(xirr_xml_reader &reader, single_config *record)
{
    char tag[tag_size];
    while (reader.read_tag(tag, sizeof tag)) {
        int id = find_setting(tag);
        if (id >= 0) {
            // text() is non-null only for text settings, and that alone decides string versus
            // integer reading. Strings are cut at max_text_length characters.
            if (std::string *text = record->text((xirr_config_setting)id))
                reader.read_data(text, max_text_length);
            else
                reader.read_data(&record->value[id]);
        } else if (word_equals(tag, "popup_window_list")) {
            read_popup_list(reader, record);
        } else if (!read_old_key(reader, tag, record)) {
            reader.skip_data();
        }
    }
    // Runs once after every tag, so current keys and older keys both pass through it, whatever
    // their order in the file.
    record->bring_in_range();
}

void xirr_single_config_write(xirr_xml_writer &writer, const single_config &record)
{
    writer.write_tag("single_config", 1, nullptr);
    // All settings are written, including those still at their defaults, so a file read back
    // restores each one.
    for (int id = 0; id < xirr_cfg_count; id++) {
        const char *key = xirr_config_settings[id].key;
        if (const std::string *text = record.text((xirr_config_setting)id))
            writer.write_leaf(key, text->c_str());
        else
            writer.write_leaf(key, record.value[id]);
    }
    writer.write_tag("popup_window_list", 1, nullptr);
    for (const single_popup_window &entry : record.popups) {
        writer.write_tag("single_popup_window", 1, nullptr);
        writer.write_leaf("name", entry.name.c_str());
        writer.write_leaf("x", entry.x);
        writer.write_leaf("y", entry.y);
        writer.write_leaf("width", entry.width);
        writer.write_leaf("height", entry.height);
        writer.end_tag("single_popup_window", 1);
    }
    writer.end_tag("popup_window_list", 1);
    writer.end_tag("single_config", 1);
}
