// Fuzzes the gauge strip with one input split at its first byte 0xff into a
// "hp" payload, an "enemyhp" payload and an "xpp" payload (the rest). Every
// value the payloads give is then drawn on a small strip under the
// sanitizers: the name must stay within its cap, the experience values
// sorted and the tick marks within one per pixel of bar width.

#include "gfx/xirr_bitmap.h"
#include "widgets/gauge_painter.h"
#include "widgets/gauge_values.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string input(reinterpret_cast<const char *>(data), size);
    const size_t first = input.find('\xff');
    const size_t second = first == std::string::npos ? first : input.find('\xff', first + 1);
    const std::string hp = input.substr(0, first);
    const std::string enemy = first == std::string::npos ? "" : input.substr(first + 1, second - first - 1);
    const std::string xp = second == std::string::npos ? "" : input.substr(second + 1);

    xirr_gauge_settings settings;
    settings.hpbar_enable = settings.exp_display = settings.enemy_hpbar_enable = 1;
    xirr_gauge_values values;
    values.hit_points(hp.data(), hp.size());
    values.enemy_hp(enemy.data(), enemy.size(), settings);
    values.experience(xp.data(), xp.size(), settings);
    require(values.enemy_name.size() <= xirr_gauge_max_name);
    for (int i = 1; i < xirr_gauge_experience_slots; ++i)
        require(values.experience_values[i - 1] >= values.experience_values[i]);

    xirr_gauge_flags flags;
    flags.hp_bars = flags.exp_bar = flags.enemy_bar = 1;
    xirr_gauge_painter painter;
    painter.layout(300, 40, flags, nullptr);
    xirr_bitmap bitmap(300, 40);
    const int ticks = painter.paint(bitmap, values, flags, nullptr);
    require(ticks <= 3 * painter.geometry().bar_width);
    return 0;
}
