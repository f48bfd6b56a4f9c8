// The main window following the configuration: every setting's effect on
// the windows, the themes, the shared fonts and the colour scheme.
#include "app/main_window.h"

#include "app/input_panel.h"
#include "app/main_menu.h"
#include "automap/automap_window.h"
#include "config/zv_config.h"
#include "display/ansi_display_window.h"
#include "display/channel_window.h"
#include "display/colour_schemes.h"
#include "display/themes.h"
#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"
#include "input/line_edit.h"
#include "widgets/button_bars.h"
#include "widgets/group_display.h"
#include "widgets/popup_manager.h"
#include "widgets/status_bar.h"
#include "widgets/status_display.h"


namespace {

// Settings that move or show windows: the layout runs again when they change.
bool places_windows(xirr_config_setting id)
{
    switch (id) {
    case xirr_cfg_current_layout:
    case xirr_cfg_hint_button_enable:
    case xirr_cfg_direction_button_enable:
    case xirr_cfg_fkey_button_display:
    case xirr_cfg_popup_display:
    case xirr_cfg_status_bar:
    case xirr_cfg_sky_bar:
    case xirr_cfg_exp_display:
    case xirr_cfg_hpbar_enable:
    case xirr_cfg_enemy_hpbar_enable:
    case xirr_cfg_group_status_display:
    case xirr_cfg_channel_window_enable:
    case xirr_cfg_channel_window_height:
    case xirr_cfg_input_height:
    case xirr_cfg_automap_display:
    case xirr_cfg_automap_docked:
        return true;
    default:
        return false;
    }
}

// font becomes the face of description at points; a description the
// toolkit cannot read changes the size only.
void set_font_from(xirr_glyph_font *font, const char *description, int points)
{
    wxFont chosen;
    if (description && *description && chosen.SetNativeFontInfo(wxString::FromUTF8(description))) {
        chosen.SetPointSize(points);
        font->copy_font(chosen);
    } else {
        font->SetPointSize(points);
    }
}

}  // namespace

void xirr_mw::setting_changed(xirr_config_setting id, int value)
{
    if (menu_)
        menu_->show_setting(id, value);
    if (!constructed_)
        return;
    switch (id) {
    case xirr_cfg_mw_scrollbar_enable:
        main_display_->show_scrollbar(value);
        main_display_->follow();
        break;
    case xirr_cfg_compact_mode:
        main_display_->set_font(xirr_main_text_font());   // line height measured again
        break;
    case xirr_cfg_current_theme:
        apply_themes(0);
        break;
    case xirr_cfg_current_background_theme:
    case xirr_cfg_theme_bg_setting:
        apply_themes(1);
        break;
    case xirr_cfg_hpbar_enable:
    case xirr_cfg_exp_display:
    case xirr_cfg_enemy_hpbar_enable:
        gauges_->settings_changed(gauge_settings());
        break;
    case xirr_cfg_status_bar:
    case xirr_cfg_sky_bar:
        if (login_state() == xirr_tag_dispatch::playing)
            show_status_bar_parts();
        break;
    case xirr_cfg_group_status_inverted_bars:
        group_->settings_changed(group_settings());
        return;
    case xirr_cfg_automap_size:
        apply_automap_size();
        break;
    case xirr_cfg_screen_reader_mode:
    case xirr_cfg_speech_output:
        apply_screen_reader_mode();
        return;
    default:
        if (!places_windows(id))
            return;
    }
    layout();
    Refresh(false);
}

void xirr_mw::configuration_applied()
{
    const ZvConfig &config = ZvConfig::instance();
    if (menu_)
        menu_->show_all(config);
    if (!constructed_)
        return;
    apply_themes(1);
    main_display_->show_scrollbar(config.get_mw_scrollbar_enable());
    // The configuration's own fonts follow through apply_configured_fonts;
    // here the display only measures its lines again for compact_mode.
    main_display_->set_font(xirr_main_text_font());
    gauges_->settings_changed(gauge_settings());
    if (login_state() == xirr_tag_dispatch::playing)
        show_status_bar_parts();
    apply_automap_size();
    apply_screen_reader_mode();
    layout();
    Refresh(false);
}

void xirr_mw::show_status_bar_parts()
{
    const ZvConfig &config = ZvConfig::instance();
    status_bar_->show_parts(config.get_status_bar(), config.get_sky_bar());
}

void xirr_mw::apply_themes(int background)
{
    const ZvConfig &config = ZvConfig::instance();
    xirr_current_themes.switch_button_theme(config.get_current_theme());
    xirr_current_themes.switch_background_theme(config.get_current_background_theme());
    if (background)
        update_background();
    automap_->redraw();
    buttons_->refresh_theme();
    group_->refresh();
    popups_->refresh_theme();
    channels_->refresh_theme();
    Refresh(false);
}

void xirr_mw::apply_configured_fonts(const single_config &config)
{
    set_font_from(xirr_main_text_font(), config.font.c_str(), config.value[xirr_cfg_font_size]);
    const int button_size = config.value[xirr_cfg_button_font_size];
    set_font_from(xirr_small_button_font(), config.button_font.c_str(), button_size);
    set_font_from(xirr_status_font(), config.button_font.c_str(), button_size + 2);
    if (!constructed_)
        return;
    apply_fonts();
    apply_button_fonts();
    layout();
}

void xirr_mw::apply_fonts()
{
    xirr_glyph_font *font = xirr_main_text_font();
    main_display_->set_font(font);
    input_line_->apply_font(*font);
    automap_->redraw();   // the arrows' labels
    popups_->set_font(font);
    channels_->set_font(font);
    ZvConfig::instance().store_font(font->description().c_str(), font->GetPointSize());
}

void xirr_mw::apply_button_fonts()
{
    // The gauge strip holds the shared status font and measures it again in
    // layout(); the buttons draw their labels again and the automap its
    // title; the status bar and the group display measure it here; the
    // popup buttons and channel tabs draw their labels again.
    buttons_->refresh_theme();
    popups_->refresh_theme();
    channels_->refresh_theme();
    automap_->redraw();
    status_bar_->font_changed();
    group_->font_changed();
    const xirr_glyph_font *font = xirr_small_button_font();
    ZvConfig::instance().store_button_font(font->description().c_str(), font->GetPointSize());
}

int xirr_mw::font_size() const
{
    return xirr_main_text_font()->GetPointSize();
}

void xirr_mw::set_font_size(int points)
{
    xirr_main_text_font()->SetPointSize(points);
    apply_fonts();
    layout();
}

// The font colour items: the scheme switches for text shown from now on;
// text already shown keeps its colours.
void xirr_mw::menu_font_colors(int id)
{
    static const struct {
        int id;
        const char *name;
    } schemes[] = {
        {XIRR_ID_FONT_COLORS_DEFAULT, "default"},
        {XIRR_ID_FONT_COLORS_ZMUD, "ZMud-style"},
        {XIRR_ID_FONT_COLORS_GMUD, "GMud-style"},
        {XIRR_ID_FONT_COLORS_BRIGHT, "bright"},
    };
    for (const auto &scheme : schemes) {
        if (scheme.id != id)
            continue;
        xirr_select_colour_scheme(ZvConfig::instance().get_font_colors_setting());
        begin_client_message();
        display_text("\nFuture text will now use ");
        display_text(scheme.name);
        display_text(" ansi colors.\n\n");
        repaint_main_display();
    }
}

void xirr_mw::flash(xirr_flash_target target)
{
    switch (target) {
    case XIRR_FLASH_MAIN_DISPLAY:
        main_display_->start_flash();
        break;
    case XIRR_FLASH_INPUT_PANEL:
        input_panel_->start_flash();
        break;
    case XIRR_FLASH_GAUGES:
        gauges_->start_flash();
        break;
    case XIRR_FLASH_HINT_BUTTONS:
        buttons_->hints.flash();
        break;
    case XIRR_FLASH_AUTOMAP:
        automap_->start_flash();
        break;
    case XIRR_FLASH_POPUP_BUTTONS:
        popups_->flash();
        break;
    }
}

int xirr_mw::start_audio()
{
    return sound_.start_audio();
}

void xirr_mw::stop_audio()
{
    sound_.stop_audio();
}

void xirr_mw::system_audio_changed(int on)
{
    if (menu_)
        menu_->show_system_audio(on);
}
