/*
 * Runs the main window's lifetime and periodic work. The constructor only wires members;
 * delayed_initialization creates the children, installs the configuration hooks and starts the
 * three timers. From then on the 20 ms main tick does several jobs: it polls the socket, flushes
 * text and links queued for the user-interface thread, hides stale exit dialogs and advances the
 * exit countdown. layout() feeds the client size and settings to xirr_layout_main_window and
 * places each child from its result. Closing goes through the exit countdown: a close that can be
 * vetoed becomes a confirmation until the countdown reports closing.
 */
#include "app/main_window.h"

#include "access/speech_announcer.h"
#include "app/input_panel.h"
#include "app/main_layout.h"
#include "app/main_menu.h"
#include "app/main_window_glue.h"
#include "app/menu_table.h"
#include "app/status_pictures.h"
#include "build_settings.h"
#include "config/zv_config.h"
#include "foundation/browser_launch.h"
#include "foundation/client_dirs.h"
#include "foundation/debug_log.h"
#include "foundation/xirr_random.h"
#include "foundation/xirr_time.h"
#include "display/ansi_display_window.h"
#include "display/channel_window.h"
#include "display/textctrl_window.h"
#include "game/client_version.h"
#include "gfx/shared_fonts.h"
#include "gfx/xirr_glyph_font.h"
#include "widgets/animation_list.h"
#include "widgets/button_bars.h"
#include "widgets/group_display.h"
#include "widgets/popup_manager.h"
#include "widgets/status_bar.h"
#include "widgets/status_display.h"
#include "input/line_edit.h"


#include <cstdlib>
#include <cstring>

// Menu commands are routed by id ranges, so a new command id reaches OnMenu or OnPopupMenu only if
// it lies inside one of these ranges.
wxBEGIN_EVENT_TABLE(xirr_mw, wxFrame)
    EVT_TIMER(xirr_mw::main_tick_id, xirr_mw::OnTimer)
    EVT_TIMER(xirr_mw::ping_timer_id, xirr_mw::OnPingTimer)
    EVT_TIMER(xirr_mw::save_timer_id, xirr_mw::OnSaveTimer)
    EVT_CLOSE(xirr_mw::OnClose)
    EVT_MENU_RANGE(XIRR_ID_CONNECT, XIRR_ID_ABOUT, xirr_mw::OnMenu)
    EVT_MENU_RANGE(XIRR_ID_POPUP_FIRST, XIRR_ID_POPUPS_RESET_POSITIONS, xirr_mw::OnPopupMenu)
    EVT_MENU_RANGE(XIRR_ID_SCREEN_READER_MODE, XIRR_ID_SPEECH_DISPATCHER, xirr_mw::OnMenu)
    EVT_SIZE(xirr_mw::OnResize)
    EVT_SET_FOCUS(xirr_mw::OnFocus)
    EVT_PAINT(xirr_mw::OnPaint)
    EVT_ERASE_BACKGROUND(xirr_mw::OnEraseBackground)
    EVT_MOUSE_EVENTS(xirr_mw::OnMouse)
wxEND_EVENT_TABLE()

xirr_mw::xirr_mw(const wxString &title, const wxPoint &position, const wxSize &size)
    : wxFrame(nullptr, wxID_ANY, title, position, size),
      decoder_(&xirr_mw_stream_callbacks, this),
      connection_(TH_GAME_HOST, TH_GAME_PORT, XIRR_CLIENT_VERSION, &xirr_mw_connection_callbacks,
                  this),
      dispatch_(&dispatch_glue_, ZvConfig::instance()),
      commands_(&command_glue_, ZvConfig::instance()),
      sound_(xirr_client_get_config_directory())
{
}

// The timers stop first so no tick runs during destruction. The hooks are cleared so the
// configuration no longer calls config_glue_, which is destroyed with the window.
xirr_mw::~xirr_mw()
{
    main_tick_.Stop();
    ping_timer_.Stop();
    save_timer_.Stop();
    ZvConfig::instance().set_hooks(nullptr);
}

// The input panel must exist before the input line it holds, and the input line before
// set_content. constructed_ is set only after every child exists, since OnTimer and OnResize
// ignore events until then.
void xirr_mw::delayed_initialization(const char *launcher_version)
{
    ZvConfig &config = ZvConfig::instance();
    load_banner();
    input_panel_ = new xirr_input_panel(this);
    input_line_ = new xirr_line_edit(input_panel_, config, &input_glue_);
    input_panel_->set_content(input_line_);
    main_display_ = new xirr_ansi_display(this, wxID_ANY, "main display", xirr_main_text_font(),
                                          &display_glue_);
    main_display_->show_scrollbar(config.get_mw_scrollbar_enable());
    group_ = new xirr_group_display(this, xirr_status_font());
    gauges_ = new xirr_status_display(this, xirr_status_font(), &display_glue_);
    create_automap();
    buttons_ = std::make_unique<xirr_button_bars>(this, &button_glue_);
    create_popups_and_channels();
    status_pictures_ = std::make_unique<xirr_status_picture_set>();
    status_bar_ = new xirr_status_bar(this, xirr_status_font(), status_pictures_->pictures(),
                                      xirr_shared_random, &status_bar_glue_);
    status_bar_->reset(config.get_sky_bar());
    menu_ = new xirr_main_menu(config);
    SetMenuBar(menu_);
    exit_dialogs_.create(this);
    SetBackgroundColour(*wxBLACK);
    SetBackgroundStyle(wxBG_STYLE_PAINT);

    // The hooks are installed only after the windows they reach exist.
    config.set_hooks(&config_glue_);
    connection_.set_identifier(config.get_uuid());
    commands_.set_launcher_version(launcher_version);

    constructed_ = true;
    // The fonts of the configuration, which was loaded before any window
    // could take them.
    config.apply_font();
    // layout runs after the configured fonts are applied.
    layout();
    name_accessible_windows();
    apply_screen_reader_mode();
    input_line_->SetFocus();
    main_tick_.Start(main_tick_ms);
    ping_timer_.Start(ping_interval_ms);
    save_timer_.Start(save_interval_ms);
    // If the configured system audio cannot start, both the setting and its menu mark are switched
    // off.
    if (config.GetSystemAudio() && !sound_.start_audio()) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Warning in xirr_mw::delayed_initialization() - unable to open audio path.  "
                              "Disabling in config.\n");
        config.SetSystemAudio(0);
        menu_->show_system_audio(0);
    }
}

void xirr_mw::OnTimer(wxTimerEvent &)
{
    // Ticks that arrive before delayed_initialization has finished are dropped.
    if (!constructed_) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("xirr_mw::OnTimer() - constructor not finished?\n");
        return;
    }
    // Set by request_focus_return, for example from button_clicked; the focus moves on the tick
    // rather than inside the click handling.
    if (focus_return_) {
        focus_return_ = false;
        input_line_->SetFocus();
    }
    socket_handler();
    if (popup_menu_due_) {
        popup_menu_due_ = false;
        rebuild_popup_menu();
    }
    // Checked every tick, so a dialog left open across a connection or login change is hidden
    // within one tick.
    hide_stale_dialogs();
    xirr_display_animations.tick(main_tick_ms);
    // The status report goes out only while the login state is playing.
    if (login_state() == xirr_tag_dispatch::playing)
        dispatch_.send_pending_status_report();
    // Queued client text is shown at most once per tick. It starts a client message, is written to
    // the main display, is cleared, and the display is repainted.
    if (pending_text_.pending()) {
        begin_client_message();
        const xirr_bounded_text &text = pending_text_.text();
        display_text(text.c_str(), text.length);
        pending_text_.clear();
        repaint_main_display();
    }
    screen_reader_tick();
    // open_url only stores the link; the browser is started here, on the tick.
    if (pending_url_.pending())
        start_pending_browser();
    ZvConfig::instance().save_if_requested();

    // orderly_close saves and destroys the window. force_exit ends the process at once with _Exit,
    // so no destructors or atexit handlers run.
    switch (exit_countdown_.tick()) {
    case xirr_exit_countdown::none:
        break;
    case xirr_exit_countdown::orderly_close:
        orderly_close();
        break;
    case xirr_exit_countdown::force_exit:
        if (xirr_debug_level > 1)
            xirr_debug_printf("xirr_mw::shutdown - exit forced.\n");
        _Exit(0);
    }
}

void xirr_mw::OnResize(wxSizeEvent &)
{
    if (!constructed_) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("xirr_mw::OnResize() - windows bug triggered, constructor not yet finished.  Ignoring.\n");
        return;
    }
    // last_size_ is compared with the client size, so a second size event at the same size does no
    // layout and no repaint.
    if (GetClientSize() == last_size_) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("xirr_mw::OnResize() - ignoring double resize.\n");
        return;
    }
    layout();
    // The banner and the background show wherever no child covers them:
    // paint all of it, or an old copy of the banner can stay.
    Refresh(false);
}

void xirr_mw::OnFocus(wxFocusEvent &)
{
    if (input_line_)
        input_line_->SetFocus();
}

xirr_group_settings xirr_mw::group_settings() const
{
    const ZvConfig &config = ZvConfig::instance();
    xirr_group_settings settings;
    settings.style = config.get_group_status_display();
    settings.inverted = config.get_group_status_inverted_bars();
    settings.current_layout = config.get_current_layout();
    return settings;
}

xirr_gauge_settings xirr_mw::gauge_settings() const
{
    const ZvConfig &config = ZvConfig::instance();
    xirr_gauge_settings settings;
    settings.hpbar_enable = config.get_hpbar_enable();
    settings.exp_display = config.get_exp_display();
    settings.enemy_hpbar_enable = config.get_enemy_hpbar_enable();
    return settings;
}

void xirr_mw::layout()
{
    wxSize size = GetClientSize();
    // A zero-sized client area, for example a minimized window, is not stored. The layout then
    // keeps the last positive size, which starts as -1 by -1 until the first real one.
    if (size.x > 0 && size.y > 0)
        last_size_ = size;
    update_background();
    xirr_main_layout_input in;
    xirr_layout_read_settings(ZvConfig::instance(), &in);
    in.width = last_size_.x;
    in.height = last_size_.y;
    // The login state and the group display's needs are part of the layout input, so a change in
    // either needs another layout() call.
    in.login_state = login_state();
    in.group_height = group_->needed_height();
    in.group_members = group_->member_count();
    automap_layout_input(&in);
    xirr_main_layout placed = xirr_layout_main_window(in);
    // Each child's visibility comes from the layout result, so hiding a part is the layout's
    // decision, not the caller's.
    auto place = [](xirr_embedded_window *window, const xirr_layout_child &child) {
        window->set_position_and_size(child.rect.x, child.rect.y, child.rect.width, child.rect.height);
        window->Show(child.shown != 0);
    };
    place(input_panel_, placed.input_panel);
    place(main_display_, placed.main_display);
    place(gauges_, placed.gauge_strip);
    place(status_bar_, placed.status_bar);
    place_automap(placed);
    place_group_display(placed);
    auto place_bar = [](xirr_button_bar &bar, const xirr_layout_child &child) {
        bar.set_position_and_size(child.rect.x, child.rect.y, child.rect.width, child.rect.height);
        bar.set_visible(child.shown);
    };
    place_bar(buttons_->fkeys, placed.fkey_bar);
    place_bar(buttons_->hints, placed.hint_buttons);
    place_bar(buttons_->directions, placed.direction_buttons);
    place_bar(*popups_, placed.popup_bar);
    place_channel_window(placed);
    // Runs after every child is placed, so the main display follows new text at its final size.
    main_display_->follow_if_locked();
}

void xirr_mw::button_clicked()
{
    request_focus_return();
    main_display_->follow_if_locked();
}

// The group display sits at the window's left in layouts 1 and 2 and
// inside the main display's text area (above its text) otherwise.
void xirr_mw::place_group_display(const xirr_main_layout &placed)
{
    const int inside = placed.group_parent == XIRR_PARENT_MAIN_DISPLAY;
    wxWindow *parent = inside ? static_cast<wxWindow *>(main_display_) : this;
    // The group display is reparented only when its parent changes. Raise puts it above its new
    // siblings, such as the text inside the main display.
    if (group_->GetParent() != parent) {
        group_->Reparent(parent);
        group_->Raise();
    }
    // Placement 2 means inside the main display and 1 means on the frame; the settings are
    // reapplied on every layout.
    group_->set_placement(inside ? 2 : 1);
    group_->settings_changed(group_settings());
    const xirr_layout_rect &r = placed.group_display.rect;
    group_->set_position_and_size(r.x, r.y, r.width, r.height);
    group_->Show(placed.group_display.shown != 0);
}

// Regenerates the background picture when the window outgrew it or its
// style or colours changed: the same picture again (every login applies
// the character's themes) would only cost a redraw of the whole window.
void xirr_mw::update_background()
{
    const ZvConfig &config = ZvConfig::instance();
    const int style = config.get_theme_bg_setting();
    const int colours = config.get_current_background_theme();
    // An unchanged size, style and colour set returns here, with no regeneration and no repaint.
    if (!background_.needs_redraw(last_size_.x, last_size_.y, style, colours))
        return;
    // background_changed_ is set only when the update succeeded and a bitmap exists, so OnPaint
    // repaints the picture just then.
    if (background_.update(last_size_.x, last_size_.y, style, colours, 0) &&
        background_.bitmap()) {
        background_changed_ = true;
        Refresh(false);
    }
}

// The background is painted whole by OnPaint; erasing first would flicker.
void xirr_mw::OnEraseBackground(wxEraseEvent &) {}

void xirr_mw::OnPingTimer(wxTimerEvent &)
{
    send_ping();
}

void xirr_mw::OnSaveTimer(wxTimerEvent &)
{
    save_state();
}

void xirr_mw::OnClose(wxCloseEvent &event)
{
    // A vetoable close before the countdown is closing only raises the confirmation. A close that
    // cannot be vetoed, or one during the countdown, falls through and destroys the window.
    if (!exit_countdown_.closing() && event.CanVeto()) {
        event.Veto();
        verify_program_exit();
        return;
    }
    // The popups go before save_state, which saves popup positions only while popups_ exists.
    destroy_popups();
    save_state();
    Destroy();
}

void xirr_mw::save_state()
{
    if (popups_)
        popups_->save_positions();
    ZvConfig::instance().save_system_config_file();
}

void xirr_mw::orderly_close()
{
    if (xirr_debug_level > 1)
        xirr_debug_printf("xirr_mw::shutdown - requested exit\n");
    // Unlike OnClose, the orderly close also releases the audio before destroying the popups.
    sound_.release_audio();
    destroy_popups();
    save_state();
    Destroy();
}

void xirr_mw::open_url(const char *address)
{
    // Only the link is stored here; start_pending_browser acts on it on the next main tick.
    pending_url_.set(address);
    if (xirr_debug_level > 1)
        xirr_debug_printf("open_url() - '%s'.\n", address ? address : "(null)");
}

void xirr_mw::add_pending_local_text(const char *text)
{
    pending_text_.append(text);
}

void xirr_mw::start_pending_browser()
{
    char url[xirr_pending_url::capacity];
    // take returns false when no link is queued. When xirr_http_fork fails, the link is shown as
    // text instead.
    if (pending_url_.take(url) && !xirr_http_fork(url))
        queue_manual_link_message(url);
}

// Shown on the next main tick when the browser could not be started.
void xirr_mw::queue_manual_link_message(const char *address)
{
    // These pieces are appended to pending_text_, so the message appears on the next main tick
    // with the address between blank lines.
    add_pending_local_text("\n\nSorry, but I can't seem invoke the FireFox browser.  "
                           "This is the only browser I currently trust.\n"
                           "You can try to get to the link manually by going to:\n\n");
    add_pending_local_text(address);
    add_pending_local_text("\n\n");
}
