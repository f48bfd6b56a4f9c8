// The main window's menu commands.
#include "app/main_window.h"

#include "app/help_texts.h"
#include "app/main_menu.h"
#include "app/menu_table.h"
#include "automap/automap_model.h"
#include "config/zv_config.h"
#include "foundation/bounded_text.h"
#include "foundation/browser_launch.h"
#include "display/ansi_display_window.h"
#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"
#include "input/line_edit.h"

#include <wx/fontdlg.h>

// Menu events and direct calls share menu_command, keyed by id alone.
void xirr_mw::OnMenu(wxCommandEvent &event)
{
    menu_command(event.GetId());
}

void xirr_mw::menu_command(int id)
{
    ZvConfig &config = ZvConfig::instance();
    const xirr_menu_item *item = xirr_menu_find(id);
    // Choosing the docked map turns the automap display on first, so the table item below acts
    // with the map shown.
    if (id == XIRR_ID_DOCKED_MAP && !config.get_automap_display())
        config.set_automap_display(1);
    // When the table handles the id, every item is marked again from the configuration, and
    // menu_font_colors runs for each such id but acts only on the colour-scheme ids.
    if (item && xirr_menu_item_choose(*item, config)) {
        // A setter that kept its value leaves the toolkit's toggled mark.
        menu_->show_all(config);
        menu_font_colors(id);
        return;
    }
    // Web links are looked up before the switch; an id found in neither table nor the switch does
    // nothing.
    if (xirr_web_link_find(id)) {
        menu_web_link(id);
        return;
    }
    switch (id) {
    case XIRR_ID_CONNECT:
        // Connecting runs the user command "connect" with echo 0; the already-connected notice and
        // the command both end in the same repaint.
        if (connection_.is_connected()) {
            begin_client_message();
            display_text("\nYou are already connected to the server.\n");
        } else {
            commands_.process_user_command("connect", 0);
        }
        repaint_main_display();
        break;
    case XIRR_ID_DISCONNECT:
        if (!connection_.is_connected()) {
            begin_client_message();
            display_text("\nYou are not connected to the server.\n");
        } else {
            menu_file_disconnect();
        }
        repaint_main_display();
        break;
    case XIRR_ID_SAVE_LOGFILE:
        menu_save_logfile();
        break;
    case XIRR_ID_CLEAR_SCROLLBACK:
        clear_main_display();
        begin_client_message();
        display_text("\n\nScrollback cleared.\n\n");
        repaint_main_display();
        break;
    case XIRR_ID_SAVE_AND_QUIT:
        menu_file_save_and_quit();
        break;
    case XIRR_ID_DEFAULT_PREFERENCES:
        // Only the configuration is changed here; no repaint or layout runs in this case.
        config.reset_to_defaults();
        break;
    case XIRR_ID_DEFAULT_THEME:
        config.set_current_theme(1);
        config.set_current_background_theme(2);
        config.set_theme_bg_setting(3);
        break;
    case XIRR_ID_BIGGER_FONT:
        // Font size steps go through the input line, one point per menu choice.
        input_line_->change_font_size(1);
        break;
    case XIRR_ID_SMALLER_FONT:
        input_line_->change_font_size(-1);
        break;
    case XIRR_ID_CHANGE_FONT:
        menu_change_font();
        break;
    case XIRR_ID_CHANGE_BUTTON_FONT:
        menu_change_button_font();
        break;
    case XIRR_ID_BIG_MAP:
        set_automap_pitch(XIRR_AUTOMAP_BIG);
        break;
    case XIRR_ID_MEDIUM_MAP:
        set_automap_pitch(XIRR_AUTOMAP_MEDIUM);
        break;
    case XIRR_ID_SMALL_MAP:
        set_automap_pitch(XIRR_AUTOMAP_SMALL);
        break;
    case XIRR_ID_INCREASE_MAP:
        resize_automap(1);
        break;
    case XIRR_ID_DECREASE_MAP:
        resize_automap(-1);
        break;
    case XIRR_ID_KEYBOARD_SHORTCUTS:
        commands_.show_keyboard_help();
        break;
    case XIRR_ID_BASIC_COMMANDS:
        menu_in_game_help("help");
        break;
    case XIRR_ID_MORE_COMMANDS:
        menu_in_game_help("help me");
        break;
    case XIRR_ID_ABOUT:
        commands_.show_version();
        break;
    }
}

void xirr_mw::show_separator_line()
{
    // Colours are set for the separator and put back afterwards, so text that follows is not drawn
    // in the separator's colours.
    set_ansi_codes(1, 0x33);
    display_text(xirr_separator_line);
    set_ansi_codes(0, 0x37);
}

void xirr_mw::menu_in_game_help(const char *request)
{
    bool connected = connection_.is_connected();
    // Help is requested from the server only when connected and playing. For example, when
    // connected but not logged in, the local notice says help is unavailable until after login;
    // when not connected, it says a connection is needed.
    if (connected && login_state() == xirr_tag_dispatch::playing) {
        send_line(request);
        return;
    }
    begin_client_message();
    display_text("\n");
    show_separator_line();
    display_text("\n");
    display_text(connected ? "\nSorry, but in-game help isn't available until after you have logged in."
                           : "\nYou must be connected to the server to view the in-game help.");
    display_text("\n(The on-line help is the same, you could try there instead.)\n");
    show_separator_line();
    display_text("\n");
    repaint_main_display();
}

void xirr_mw::menu_web_link(int id)
{
    xirr_bounded_text address;
    // An id without an address returns without any message.
    if (!xirr_web_link_address(id, &address))
        return;
    // When the browser launch succeeds, the link's own line is shown; otherwise the address goes
    // to queue_manual_link_message.
    if (xirr_http_fork(address.c_str())) {
        begin_client_message();
        display_text("\n");
        display_text(xirr_web_link_find(id)->line);
        display_text("\n");
        repaint_main_display();
        return;
    }
    queue_manual_link_message(address.c_str());
}

// The toolkit's font dialog preset with font; returns the chosen font, or
// an invalid one when the dialog was cancelled.
static wxFont choose_font(wxWindow *parent, const wxFont &font)
{
    // The dialog opens preset with the current font.
    wxFontData data;
    data.SetInitialFont(font);
    wxFontDialog dialog(parent, data);
    if (dialog.ShowModal() != wxID_OK)
        return wxFont();
    return dialog.GetFontData().GetChosenFont();
}

void xirr_mw::menu_change_font()
{
    wxFont chosen = choose_font(this, *xirr_main_text_font());
    // A cancelled dialog yields an invalid font, leaving every font unchanged.
    if (!chosen.IsOk())
        return;
    // The shared font is changed in place; apply_fonts passes it to the displays and stores it in
    // the configuration, and layout runs again because line heights change.
    xirr_main_text_font()->copy_font(chosen);
    apply_fonts();
    layout();
}

// The small button font becomes the chosen font, the status font the same
// two points larger.
void xirr_mw::menu_change_button_font()
{
    wxFont chosen = choose_font(this, *xirr_small_button_font());
    if (!chosen.IsOk())
        return;
    xirr_small_button_font()->copy_font(chosen);
    // For example, a chosen 9-point font gives an 11-point status font.
    wxFont status = chosen;
    status.SetPointSize(chosen.GetPointSize() + 2);
    xirr_status_font()->copy_font(status);
    apply_button_fonts();
    layout();
}
