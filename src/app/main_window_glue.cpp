/*
 * Routes calls from the stream decoder, the connection, the command processor, the input line, the
 * button bars, the main display, the status bar and the configuration into the main window. The
 * stream and connection tables get the window only as an untyped user pointer, which mw() casts
 * back, while each adapter class holds a reference to it. Most entries forward to a single xirr_mw
 * member; the rest chain a few window calls, such as opening a client message, showing text and
 * repainting. No entry keeps state of its own, so any order of calls comes from the callers and
 * the window.
 */
#include "app/main_window_glue.h"

#include "app/main_window.h"
#include "config/zv_config.h"
#include "display/channel_window.h"
#include "foundation/xirr_random.h"
#include "input/line_edit.h"

#include <wx/utils.h>

#include <cstdio>

namespace {

// static_cast checks nothing at run time, so user has to point at an xirr_mw for every table entry
// below.
xirr_mw *mw(void *user)
{
    return static_cast<xirr_mw *>(user);
}

// --- Stream decoder ---

int stream_text(void *user, const char *bytes, size_t length)
{
    // The window decides where the text goes (main display, popup or channel window); this entry
    // reports 1 whatever happens there, as the echo and bell entries do.
    mw(user)->emit_text(bytes, length);
    return 1;
}

int stream_tag(void *user, const char *name, const char *payload, size_t length)
{
    // Unlike the other stream entries, the result is not fixed: the decoder gets whatever the
    // dispatcher returns for this tag.
    return mw(user)->dispatch().process_tagged_data(name, payload, length);
}

// The decoder has already written the line break that goes before the
// password prompt; the window only hides or shows what is typed.
int stream_echo(void *user, int hidden)
{
    // Any nonzero hidden turns password mode on; only 0 turns it off.
    mw(user)->set_password_mode(hidden != 0);
    return 1;
}

int stream_bell(void *)
{
    wxBell();
    return 1;
}

// --- Connection ---

void connection_message(void *user, const char *text)
{
    // The same open, show, repaint sequence the menu handlers use for the client's own notices, so
    // connection messages look like them.
    mw(user)->begin_client_message();
    mw(user)->display_text(text);
    mw(user)->repaint_main_display();
}

void connection_connected(void *user)
{
    mw(user)->connected();
}

// Raw socket bytes, not yet decoded; decoding is left to process_socket_data.
void connection_received(void *user, const unsigned char *bytes, size_t length)
{
    mw(user)->process_socket_data(bytes, length);
}

void connection_disconnected(void *user, const char *message)
{
    mw(user)->connection_lost(message);
}

}  // namespace

// Entries are matched to the struct's fields by position, so this order has to follow the
// declaration of xirr_stream_callbacks.
const xirr_stream_callbacks xirr_mw_stream_callbacks = {
    stream_text,
    stream_tag,
    stream_echo,
    stream_bell,
};

const xirr_connection_callbacks xirr_mw_connection_callbacks = {
    connection_message,
    connection_connected,
    connection_received,
    connection_disconnected,
};

// --- Command processor ---

void xirr_mw_command_glue::begin_message()
{
    mw_.begin_client_message();
}

void xirr_mw_command_glue::reset_colours()
{
    // The same pair show_separator_line restores after drawing its separator.
    mw_.set_ansi_codes(0, 0x37);
}

void xirr_mw_command_glue::set_colours(int attribute, int colour)
{
    mw_.set_ansi_codes(attribute, colour);
}

void xirr_mw_command_glue::show(const char *text)
{
    mw_.display_text(text);
}

void xirr_mw_command_glue::repaint()
{
    mw_.repaint_main_display();
}

void xirr_mw_command_glue::follow_if_locked()
{
    mw_.main_display()->follow_if_locked();
}

void xirr_mw_command_glue::clear_display()
{
    mw_.clear_main_display();
}

void xirr_mw_command_glue::debug_fill()
{
    // The fill writes into the interpreter directly, so the display does not redraw until
    // refresh() below.
    mw_.main_display()->interpreter().debug_fill(&xirr_system_random, stdout, sizeof(wxString));
    mw_.main_display()->refresh();
}

void xirr_mw_command_glue::clear_channels()
{
    mw_.channels().clear_all();
}

void xirr_mw_command_glue::list_history()
{
    mw_.begin_client_message();
    // The history is shown as its own client message, framed like the connection messages.
    mw_.display_text(mw_.input_line()->list_history().c_str());
    mw_.repaint_main_display();
}

int xirr_mw_command_glue::password_mode()
{
    return mw_.password_mode();
}

void xirr_mw_command_glue::tagged_data(const char *name, const char *payload, size_t length)
{
    // Unlike stream_tag, the dispatcher's result is dropped here.
    mw_.dispatch().process_tagged_data(name, payload, length);
}

void xirr_mw_command_glue::flash(xirr_flash_target target)
{
    mw_.flash(target);
}

int xirr_mw_command_glue::is_connected()
{
    return mw_.connection().is_connected();
}

int xirr_mw_command_glue::login_state()
{
    return mw_.login_state();
}

void xirr_mw_command_glue::send_line(const char *line)
{
    mw_.send_line(line);
}

void xirr_mw_command_glue::connect(int port)
{
    // Connecting goes straight to the connection, while disconnecting goes through the window's
    // handle_disconnect.
    mw_.connection().connect(port);
}

void xirr_mw_command_glue::disconnect(const char *message)
{
    mw_.handle_disconnect(message);
}

void xirr_mw_command_glue::send_ping()
{
    mw_.send_ping();
}

void xirr_mw_command_glue::shutdown()
{
    mw_.system_shutdown_handler();
}

// --- Input line ---

void xirr_mw_input_glue::process_command(const char *line, int echo)
{
    mw_.commands().process_user_command(line, echo);
}

void xirr_mw_input_glue::send_line(const char *line)
{
    mw_.send_line(line);
}

int xirr_mw_input_glue::login_state()
{
    return mw_.login_state();
}

int xirr_mw_input_glue::display(xirr_display_target target, xirr_display_op op, int amount)
{
    return mw_.display_operation(target, op, amount);
}

int xirr_mw_input_glue::font_size()
{
    return mw_.font_size();
}

void xirr_mw_input_glue::set_font_size(int points)
{
    mw_.set_font_size(points);
}

void xirr_mw_input_glue::toggle_popup(int number)
{
    mw_.toggle_popup(number);
}

void xirr_mw_input_glue::resize_automap(int step)
{
    mw_.resize_automap(step);
}

void xirr_mw_input_glue::focus_returned()
{
    mw_.request_focus_return();
}

void xirr_mw_input_glue::screen_reader(xirr_reader_request request)
{
    mw_.screen_reader_request(request);
}

// --- Button bars ---

// A click leaves the keyboard with the command input and the main display
// following new text, as Enter in the input line does.
void xirr_mw_button_glue::run_button_command(const char *command, int server_defined)
{
    // Both kinds of command pass 1 as the second argument; function keys below pass 0.
    if (server_defined)
        mw_.commands().process_server_command(command, 1);
    else
        mw_.commands().process_user_command(command, 1);
    mw_.button_clicked();
}

void xirr_mw_button_glue::function_key(const char *command)
{
    // A function key runs its command only while the login state is playing; at any other time the
    // key does nothing but still calls button_clicked.
    if (mw_.login_state() == xirr_tag_dispatch::playing)
        mw_.commands().process_user_command(command, 0);
    mw_.button_clicked();
}

void xirr_mw_button_glue::click_sound()
{
    mw_.sound().play_click();
}

// --- Main display ---

void xirr_mw_display_glue::open_url(const char *address)
{
    mw_.open_url(address);
}

// The status bar shows a padlock while the main display is scrolled back.
void xirr_mw_display_glue::following_changed(int following)
{
    // The check lets this callback arrive while the window has no status bar.
    if (mw_.status_bar())
        mw_.status_bar()->set_locked(!following);
}

int xirr_mw_display_glue::focus_input()
{
    // Always reports 1 once focus has been moved to the input line.
    mw_.input_line()->SetFocus();
    return 1;
}

// --- Status bar ---

void xirr_mw_status_bar_glue::unlock_scrollback()
{
    mw_.main_display()->follow();
}

// --- Configuration ---

void xirr_mw_config_glue::setting_changed(xirr_config_setting id, int value)
{
    mw_.setting_changed(id, value);
}

void xirr_mw_config_glue::status_report_due()
{
    // Only marks the report as due in the dispatcher; nothing is sent from here.
    mw_.dispatch().mark_status_report_due();
}

void xirr_mw_config_glue::configuration_applied()
{
    mw_.configuration_applied();
}

void xirr_mw_config_glue::apply_fonts(const single_config &config)
{
    mw_.apply_configured_fonts(config);
}

int xirr_mw_config_glue::start_audio()
{
    return mw_.start_audio();
}

void xirr_mw_config_glue::stop_audio()
{
    mw_.stop_audio();
}

void xirr_mw_config_glue::system_audio_changed(int on)
{
    mw_.system_audio_changed(on);
}
