/*
 * Builds the three bars from one parent, one callback set and the shared font pair, then passes
 * each connection event and theme change on to the bars it concerns. A connect clears only the
 * hints, and a login only makes the keys live.
 */
#include "widgets/button_bars.h"

#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"

xirr_button_fonts xirr_shared_button_fonts()
{
    xirr_button_fonts fonts;
    fonts.status = xirr_status_font();
    fonts.small = xirr_small_button_font();
    return fonts;
}

xirr_button_bars::xirr_button_bars(wxWindow *parent, xirr_button_callbacks *callbacks)
    : fkeys(parent, callbacks, xirr_shared_button_fonts()),
      hints(parent, callbacks, xirr_shared_button_fonts()),
      directions(parent, callbacks, xirr_shared_button_fonts())
{
}

void xirr_button_bars::connected()
{
    hints.clear_all();
}

void xirr_button_bars::logged_in()
{
    fkeys.set_active(1);
}

void xirr_button_bars::disconnected()
{
    fkeys.set_active(0);
    hints.show_disconnected();
    directions.set_enabled(0);
}

void xirr_button_bars::refresh_theme()
{
    fkeys.refresh_theme();
    hints.refresh_theme();
    directions.refresh_theme();
}
