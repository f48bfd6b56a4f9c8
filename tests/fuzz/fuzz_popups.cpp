// Fuzzes "window_create" payloads: the input is cut at every 0xff byte into
// payloads, each parsed, admitted to the registry and stored as a popup
// record, its size made from the definition. Names stay printable and
// within the record's limit, sizes within 1..500 and within the screen,
// live popups and saved records within their caps, every admitted name is
// found again.

#include "config/single_config.h"
#include "widgets/popup_definition.h"
#include "widgets/popup_geometry.h"
#include "widgets/popup_registry.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstring>

namespace {

int printable(const std::string &text)
{
    for (char c : text)
        if ((unsigned char)c < 32 || (unsigned char)c > 126)
            return 0;
    return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    xirr_popup_registry registry;
    single_config record;
    const char *at = reinterpret_cast<const char *>(data);
    const char *end = at + size;
    while (at <= end) {
        const char *cut = static_cast<const char *>(memchr(at, 0xff, end - at));
        const char *stop = cut ? cut : end;
        xirr_popup_definition d;
        if (xirr_parse_popup_definition(at, stop - at, &d)) {
            require(!d.name.empty() && d.name.size() <= xirr_popup_definition::max_name);
            require(printable(d.name) && printable(d.title));
            require(d.title.size() <= xirr_popup_definition::max_line);
            require(d.command.size() <= xirr_popup_definition::max_command);
            require(d.columns >= 1 && d.columns <= xirr_popup_definition::max_columns);
            require(d.rows >= 1 && d.rows <= xirr_popup_definition::max_rows);
            require(xirr_popup_name(d.name.c_str()) == d.name);

            const int id = registry.add(d.name, d.menuonly);
            if (id)
                require(registry.find(d.name.c_str()) == id);
            require(registry.entries().size() <= (size_t)xirr_popup_registry::max_popups);

            int width = 0, height = 0;
            xirr_popup_default_size(d.columns, d.rows, 1 + d.columns % 40, 1 + d.rows % 60, 1280, 1024,
                                    &width, &height);
            require(width >= 1 && width <= 1280 && height >= 24 && height <= 1024);

            single_popup_window entry;
            entry.name = d.name;
            entry.width = width;
            entry.height = height;
            record.store_popup(entry);
            require(record.popups.size() <= single_popup_window::max_records);
            require(record.find_popup(d.name.c_str()) != nullptr);
        }
        if (!cut)
            break;
        at = cut + 1;
    }
    for (int k = 0; k <= xirr_popup_registry::max_popups + 1; k++) {
        const int id = registry.nth(k);
        require(id == 0 || registry.get(id) != nullptr);
    }
    return 0;
}
