// Fuzzes the status bar's and the group display's payloads with one input
// split at its bytes 0xff into a "skystate", an "icons" and a "group"
// payload (the rest). What they give is then drawn under the sanitizers:
// the sky on a strip (no star outside it), the status bar with its text,
// and the group with both looks and placements; members and names stay
// within their caps and every drawn entry is found by the hit test.

#include "gfx/xirr_bitmap.h"
#include "widgets/group_members.h"
#include "widgets/group_painter.h"
#include "widgets/sky_painter.h"
#include "widgets/status_bar_painter.h"
#include "widgets/status_messages.h"
#include "foundation/xirr_random.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const size_t first = input.find('\xff');
    const size_t second = first == std::string::npos ? first : input.find('\xff', first + 1);
    const std::string sky = input.substr(0, first);
    const std::string icons = first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
    const std::string group = second == std::string::npos ? "" : input.substr(second + 1);

    static xirr_random random;
    static const xirr_star_field stars(random);
    xirr_sky_state state;
    if (xirr_parse_sky_state(sky.data(), sky.size(), &state)) {
        require(state.time_text.size() <= xirr_status_max_time_text);
        xirr_bitmap strip(97, 19);
        require(xirr_paint_sky(strip, state, stars) <= xirr_star_field::count);
        const int offset = xirr_sky_offset(97, state.minute);
        require(offset >= 0 && offset < 2 * 97);
    }

    xirr_status_bar_state bar;
    bar.time_text = state.time_text;
    bar.locked = 1;
    xirr_parse_icons(icons.data(), icons.size(), bar.icon_on);
    bar.ping.add((int)size);
    xirr_status_bar_painter painter;
    painter.layout(120, 21, nullptr);
    xirr_bitmap strip(120, 21);
    painter.paint(strip, bar, xirr_status_pictures(), nullptr);
    painter.tooltip_at((int)size % 200 - 50, bar);

    const auto members = xirr_parse_group(group.data(), group.size());
    require((int)members.size() <= xirr_group_max_members);
    const xirr_group_heights heights = xirr_group_heights_for(15);
    const auto entries = xirr_group_entries(members, heights);
    const int height = xirr_group_needed_height(members, heights);
    require(height >= 1 && height <= xirr_group_max_members * (heights.full + 1) + 7);
    for (size_t i = 0; i < members.size(); ++i) {
        require(members[i].name.size() <= xirr_group_max_name);
        require(entries[i].y + entries[i].height <= height);
        require(xirr_group_member_at(entries, entries[i].y) == (int)i);
    }
    xirr_bitmap picture(80, height);
    for (int look_index = 0; look_index < 8; ++look_index) {
        xirr_group_look look;
        look.placement = 1 + (look_index & 1);
        look.style = 1 + ((look_index >> 1) & 1);
        look.inverted = (look_index >> 2) & 1;
        xirr_paint_group(picture, members, entries, look, nullptr);
    }
    return 0;
}
