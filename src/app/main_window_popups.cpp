// The main window's popup windows and channel window: creating them, the
// Popups menu, where server text goes, and their adapters.
#include "app/main_window.h"

#include "app/client_app.h"
#include "app/main_layout.h"
#include "app/main_menu.h"
#include "app/menu_table.h"
#include "config/zv_config.h"
#include "display/ansi_display_window.h"
#include "display/channel_window.h"
#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"
#include "input/line_edit.h"
#include "widgets/button_bars.h"
#include "widgets/popup_manager.h"

void xirr_mw::create_popups_and_channels()
{
    // Popups and the channel window share side_display_glue, so their links and focus reach this
    // window but the padlock stays the main display's.
    popups_ = std::make_unique<xirr_popup_manager>(this, &button_glue_, &popup_glue_, &side_display_glue_,
                                                   ZvConfig::instance(), xirr_main_text_font(),
                                                   wxGetApp().screen_width(), wxGetApp().screen_height());
    channels_ = std::make_unique<xirr_channel_window>(this, xirr_main_text_font(), xirr_shared_button_fonts(),
                                                      &side_display_glue_);
}

void xirr_mw::emit_text(const char *bytes, size_t length)
{
    // Diverted text is spoken and goes to the channel window; it also reaches the main display
    // when the channel window is disabled or duplication is on. For example, with the channel
    // window enabled and duplication off, the text shows in the channel window only.
    if (dispatch_.channel_divert()) {
        speak_game_text(bytes, length);
        channels_->display_socket_data(bytes, length);
        const ZvConfig &config = ZvConfig::instance();
        if (!config.get_channel_window_enable() || config.get_channel_window_dupe())
            main_display_->display_socket_data(bytes, length);
        return;
    }
    xirr_ansi_display &display = text_display(dispatch_.text_target());
    // Speech follows only text bound for the main display, not text for popups.
    if (&display == main_display_)
        speak_game_text(bytes, length);
    display.display_socket_data(bytes, length);
}

xirr_ansi_display &xirr_mw::text_display(int id)
{
    // The main display's id, or a popup id the manager has no display for, falls back to the main
    // display.
    xirr_ansi_display *popup = id != xirr_tag_dispatch::main_display ? popups_->display(id) : nullptr;
    return popup ? *popup : *main_display_;
}

void xirr_mw::toggle_popup(int k)
{
    // Outside the playing state, the request is ignored.
    if (login_state() == xirr_tag_dispatch::playing)
        popups_->toggle_by_number(k);
}

void xirr_mw::destroy_popups()
{
    // The dispatcher is told before the popups go, even when there are none.
    dispatch_.popups_closed();
    if (popups_)   // a close before the window was built has none
        popups_->destroy_all();
}

void xirr_mw::place_channel_window(const xirr_main_layout &placed)
{
    const xirr_layout_rect &r = placed.channel_window.rect;
    // The window is placed only when shown, but its enabled state follows the layout either way.
    if (placed.channel_window.shown)
        channels_->layout(r.x, r.y, r.width, r.height);
    channels_->set_enabled(placed.channel_window.shown);
}

void xirr_mw::OnPopupMenu(wxCommandEvent &event)
{
    // Resetting positions is handled here; every other id goes to the popup manager.
    if (event.GetId() == XIRR_ID_POPUPS_RESET_POSITIONS)
        popups_->reset_positions();
    else
        popups_->menu_command(event.GetId());
}

// Labels are printable ASCII; "&" would be taken for a mnemonic.
static wxString menu_label(const std::string &name)
{
    wxString label = wxString::FromAscii(name.c_str());
    // For example, "Q&A" becomes "Q&&A", which the menu shows as "Q&A".
    label.Replace("&", "&&");
    return label;
}

// One check item per popup that has a menu id, newest at the top, then
// "Reset Window Positions"; "Not Connected" alone when there is none.
void xirr_mw::rebuild_popup_menu()
{
    wxMenu *menu = menu_->GetMenu(menu_->FindMenu("Popups"));
    if (!menu)
        return;
    // The menu is emptied item by item before being rebuilt from the registry.
    while (menu->GetMenuItemCount() > 0)
        menu->Destroy(menu->FindItemByPosition(0));
    const auto &entries = popups_->registry().entries();
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        // Entries with menu id 0 get no item.
        if (!e->menu_id)
            continue;
        menu->AppendCheckItem(e->menu_id, menu_label(e->name));
        menu->Check(e->menu_id, popups_->is_shown(e->id));
    }
    // An empty menu after the loop means no popup had a menu id.
    if (menu->GetMenuItemCount() == 0) {
        menu->Append(XIRR_ID_POPUPS_NOT_CONNECTED, "Not Connected");
        menu->Enable(XIRR_ID_POPUPS_NOT_CONNECTED, false);
        return;
    }
    menu->AppendSeparator();
    menu->Append(XIRR_ID_POPUPS_RESET_POSITIONS, "&Reset Window Positions");
}

void xirr_mw::check_popup_item(int menu_id, int open)
{
    // A zero id, or an id with no item in the menu, is ignored.
    if (menu_id && menu_->FindItem(menu_id))
        menu_->Check(menu_id, open != 0);
}

// --- Popup adapters ---

void xirr_mw_popup_glue::send_line(const char *line)
{
    mw_.send_line(line);
}

void xirr_mw_popup_glue::run_server_command(const char *command)
{
    // Popup commands pass 0 as the second argument, where button commands pass 1.
    mw_.commands().process_server_command(command, 0);
}

void xirr_mw_popup_glue::popup_toggled(int menu_id, int open)
{
    mw_.check_popup_item(menu_id, open);
}

void xirr_mw_popup_glue::popups_changed()
{
    // Only flags the menu through popup_menu_due instead of rebuilding it here.
    mw_.popup_menu_due();
}

void xirr_mw_popup_glue::focus_input()
{
    mw_.request_focus_return();
}

void xirr_mw_side_display_glue::open_url(const char *address)
{
    mw_.open_url(address);
}

// The padlock shows the main display's state only.
void xirr_mw_side_display_glue::following_changed(int) {}

int xirr_mw_side_display_glue::focus_input()
{
    // As for the main display, focus moves to the input line and 1 is reported.
    mw_.input_line()->SetFocus();
    return 1;
}
