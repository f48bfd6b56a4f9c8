// Fuzzes the button bars' payloads: the first byte picks a button number
// (from -8 to 247), the rest is a "b" and a "bf" payload for it. The hint
// bar is then laid out and the button's pictures drawn, its label fitted and
// its function-key text split, under the sanitizers: labels and commands
// stay within their caps and the bar's shown buttons stay in order.

#include "display/themes.h"
#include "gfx/xirr_bitmap.h"
#include "widgets/button_bar_contents.h"
#include "widgets/button_picture.h"

#include "../widgets/solid_font.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    static const th_test::solid_font font;
    const int number = static_cast<int>(data[0]) - 8;
    const char *payload = reinterpret_cast<const char *>(data + 1);
    const size_t length = size - 1;

    xirr_hint_button_slots slots;
    slots.show_disconnected();
    const std::string name = "b" + std::to_string(number);
    slots.apply_tag(number, name.c_str(), payload, length);
    int y[XIRR_HINT_BUTTON_COUNT];
    xirr_hint_bar_positions(slots, 0, y);
    int last = -1;
    for (int i = 0; i < XIRR_HINT_BUTTON_COUNT; i++) {
        const xirr_hint_slot &slot = slots.slot(i);
        require(slot.label.size() <= XIRR_BUTTON_LABEL_MAX);
        require(slot.command.size() <= XIRR_BUTTON_COMMAND_MAX);
        require((y[i] < 0) == !slot.enabled);
        if (y[i] >= 0) {
            require(y[i] > last);
            last = y[i];
        }
    }

    std::string text;
    if (xirr_fkey_text_from_tag(number, payload, length, &text))
        require(text.size() <= XIRR_BUTTON_COMMAND_MAX);

    xirr_button_fonts fonts;
    fonts.status = fonts.small = &font;
    const xirr_button_theme &theme = xirr_button_theme_for(number);
    xirr_button_look look;
    look.label = number >= 1 && number <= XIRR_HINT_BUTTON_COUNT ? slots.slot(number - 1).label : text;
    look.highlighted = 1;
    xirr_bitmap button(97, 26);
    xirr_draw_button_picture(button, XIRR_PICTURE_UP_HOVER, look, theme, fonts);
    look.label = text;
    look.key = 1;
    look.active = 1;
    xirr_bitmap key(41, 41);
    xirr_draw_button_picture(key, XIRR_PICTURE_UP, look, theme, fonts);
    return 0;
}
