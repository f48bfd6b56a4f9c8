// Fuzzes the channel window's tabs with a sequence of operations: each
// byte 0..6 starts one ("chdiv" with the name up to the next byte below 7,
// "chudiv", text arriving, a click on a tab, the group button, a tab's
// group toggle, "//chanclear"). After each: tabs sorted and unique, names
// at most 39 bytes, at most max_tabs of them, the selection, the divert
// channel and "(all)" none or live tabs, text only for live tabs; the
// layout stays inside its rectangle.

#include "display/channel_tabs.h"

#include "fuzz_require.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void check(const xirr_channel_tabs &tabs)
{
    const auto &all = tabs.tabs();
    require((int)all.size() <= xirr_channel_tabs::max_tabs);
    for (size_t i = 0; i < all.size(); i++) {
        require(all[i].name.size() <= xirr_channel_tabs::max_name);
        if (i > 0)
            require(all[i - 1].name < all[i].name);
    }
    require(tabs.selected() == 0 || tabs.get(tabs.selected()));
    require(tabs.divert_channel() == 0 || tabs.get(tabs.divert_channel()));
    require(tabs.all_tab() == 0 || tabs.get(tabs.all_tab())->all);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    xirr_channel_tabs tabs;
    size_t i = 0;
    while (i < size) {
        const int op = data[i++] % 7;
        std::string name;
        while (i < size && data[i] >= 7)
            name += static_cast<char>(data[i++]);
        const auto &all = tabs.tabs();
        const int pick = all.empty() ? 0 : all[name.size() % all.size()].id;
        switch (op) {
        case 0: {
            std::vector<int> created;
            const int id = tabs.divert(name.c_str(), &created);
            require(id == 0 || tabs.get(id)->name == name.substr(0, xirr_channel_tabs::max_name));
            for (int made : created)
                require(tabs.get(made));
            break;
        }
        case 1: tabs.clear_divert(); break;
        case 2: {
            int out[2];
            const int n = tabs.text_arrived(out);
            require(n >= 0 && n <= 2);
            for (int k = 0; k < n; k++)
                require(tabs.get(out[k]));
            break;
        }
        case 3: tabs.select(pick); break;
        case 4: tabs.switch_group(); break;
        case 5: tabs.move_to_other_group(pick); break;
        case 6: tabs.clear(); break;
        }
        check(tabs);
        const int width = 1 + (int)name.size() * 37 % 2000, height = 1 + (int)name.size() * 13 % 900;
        const xirr_channel_layout l =
            xirr_layout_channel_window(5, 7, width, height, 100, 12, tabs.current_group_size());
        require(l.button_width >= 1 && l.display_height >= 1);
        require(l.display_y + l.display_height <= 7 + std::max(height, 12 + 4 + 2));
    }
    return 0;
}
