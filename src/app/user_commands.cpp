/*
 * Turns each submitted line into an action by scanning a static command table in order. The first
 * entry whose word matches and whose guard holds gets the whole line plus the text after its first
 * word. The guards and the commands ask the window, through the callback pointer, for connection
 * and login state and for output. Every window call goes through a wrapper that does nothing when
 * there is no window; the wrappers that answer questions reply 0 in that case. Config setting
 * commands are delegated to a separate object built with the same config and window.
 */
#include "app/user_commands.h"

#include "app/debug_commands.h"
#include "app/help_texts.h"
#include "config/zv_config.h"
#include "foundation/bounded_text.h"
#include "foundation/client_dirs.h"
#include "foundation/debug_log.h"
#include "foundation/text_utils.h"
#include "game/client_version.h"
#include "game/tag_dispatch.h"

#include <cstring>

namespace {

// The login state that counts as playing, compared against login_state().
constexpr int playing = xirr_tag_dispatch::playing;
// The highest valid TCP port number.
constexpr int highest_port = 65535;

}  // namespace

xirr_user_commands::xirr_user_commands(xirr_command_callbacks *window, ZvConfig &config)
    : cb_(window), config_(config), config_commands_(config, window)
{
}

void xirr_user_commands::set_launcher_version(const char *version)
{
    // strnlen stops at the maximum, and the buffer has one byte more, so the terminator always
    // fits. A null version copies nothing and stores an empty string, which hides the launcher
    // line.
    size_t n = version ? strnlen(version, XIRR_LAUNCHER_VERSION_MAX) : 0;
    memcpy(launcher_version_, version ? version : "", n);
    launcher_version_[n] = '\0';
}

int xirr_user_commands::process_user_command(const char *line, int echo)
{
    return process(line, echo, 0);
}

int xirr_user_commands::process_server_command(const char *line, int echo)
{
    return process(line, echo, 1);
}

int xirr_user_commands::process(const char *line, int echo, int server_defined)
{
    if (!line) {
        xirr_debug_log("Error in process_user_command(), NULL line.", XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    // The echo comes before any command runs, so an echoed line appears even when nothing then
    // matches it.
    if (echo && config_.get_local_echo() && !(cb_ && cb_->password_mode()))
        echo_line(line);
    // A matching entry whose guard fails does not end the scan: a later entry can still take the
    // line. The table ends at an entry with a null name.
    for (const command_entry *entry = command_table; entry->name; entry++) {
        if (!matches(*entry, line))
            continue;
        // The refusal returns at once and does not try later entries. A server-defined line that
        // names a player-only command is never passed on to anything else.
        if (server_defined && entry->guard == player_only) {
            if (xirr_debug_level > 0)
                xirr_debug_printf("Warning in process_user_command(), refused '%s' from a command the "
                                  "server defined.\n", entry->name);
            return 0;
        }
        if (guard_holds(entry->guard)) {
            (this->*entry->run)(line, next_arg(line));
            return 1;
        }
    }
    return 0;
}

// With no window, is_connected() and login_state() both return 0. So while_disconnected holds and
// while_playing and while_connected fail.
int xirr_user_commands::guard_holds(command_guard guard)
{
    switch (guard) {
    case always:
    case player_only:
        return 1;
    case while_playing:
        return login_state() == playing;
    case while_connected:
        return is_connected();
    case while_disconnected:
        return !is_connected();
    }
    // Reached only for a value outside the enum, and then the guard fails.
    return 0;
}

// The typed line between a yellow ">" and "<"; with the command separator
// on, a non-empty line also gets a blank line before it and a bright white
// rule after it.
void xirr_user_commands::echo_line(const char *line)
{
    // An empty line gets no extra spacing, even with the separator setting on.
    int separated = config_.get_cmd_separator() && *line;
    reset_colours();
    show("\n");
    if (separated)
        show("\n");
    set_colours(1, 0x33);
    show(">");
    reset_colours();
    show(line);
    set_colours(1, 0x33);
    show("<");
    if (separated) {
        set_colours(1, 0x37);
        show("\n-------------------------------------------------------------------------");
    }
    reset_colours();
    repaint();
}

void xirr_user_commands::show_command_list()
{
    reset_colours();
    for (const char *const *text = xirr_command_list; *text; text++)
        show(*text);
    repaint();
}

void xirr_user_commands::show_keyboard_help()
{
    begin_message();
    show("\n");
    show_separator();
    // Lines marked playing_only are listed only while playing, so the help shown depends on the
    // login state at that moment.
    int in_game = login_state() == playing;
    for (const xirr_help_line *line = xirr_keyboard_help; line->text; line++) {
        if (!line->playing_only || in_game)
            show(line->text);
    }
    show_separator();
    show("\n");
    repaint();
}

// The server's version is asked for only in the game; its answer arrives as
// ordinary text.
void xirr_user_commands::show_version()
{
    begin_message();
    show("\n");
    show_separator();
    show("\nTarn Hollow Client Version: ");
    show(XIRR_CLIENT_VERSION);
    if (launcher_version_[0]) {
        show("\nLauncher Version:          ");
        show(launcher_version_);
    }
    show("\nClient config directory:   ");
    const char *directory = xirr_client_get_config_directory();
    show(directory ? directory : "");
    show("\n");
    show_separator();
    show("\n");
    // "version" is sent only when connected and playing. Otherwise a local notice replaces the
    // server's answer.
    if (is_connected() && login_state() == playing)
        send_line("version");
    else
        show("\nUnable to retrieve server version.");
    repaint();
}

void xirr_user_commands::show_debug_state()
{
    xirr_bounded_text text;
    xirr_debug_state_text(&text);
    show(text.c_str());
    repaint();
}

void xirr_user_commands::cmd_commands(const char *, const char *)
{
    show_command_list();
}

void xirr_user_commands::cmd_help(const char *, const char *)
{
    show_keyboard_help();
}

void xirr_user_commands::cmd_version(const char *, const char *)
{
    show_version();
}

// The break line is the single byte 3.
void xirr_user_commands::cmd_break(const char *, const char *)
{
    // After sending, the window is asked to follow new output if it is locked.
    send_line("\x03");
    if (cb_)
        cb_->follow_if_locked();
}

void xirr_user_commands::cmd_history(const char *, const char *)
{
    if (cb_)
        cb_->list_history();
}

void xirr_user_commands::cmd_quit(const char *, const char *)
{
    if (cb_)
        cb_->shutdown();
}

void xirr_user_commands::cmd_disconnect(const char *, const char *)
{
    if (cb_)
        cb_->disconnect("Disconnecting.");
}

void xirr_user_commands::cmd_clear(const char *, const char *)
{
    if (cb_)
        cb_->clear_display();
    repaint();
}

void xirr_user_commands::cmd_chanclear(const char *, const char *)
{
    if (cb_)
        cb_->clear_channels();
    repaint();
}

void xirr_user_commands::cmd_ping(const char *, const char *)
{
    if (cb_)
        cb_->send_ping();
}

void xirr_user_commands::cmd_echo(const char *, const char *arguments)
{
    show("\n");
    if (arguments)
        show(arguments);
    repaint();
}

void xirr_user_commands::cmd_debuglevel(const char *, const char *arguments)
{
    xirr_bounded_text text;
    xirr_debug_level_command(arguments, &text);
    show(text.c_str());
    repaint();
}

void xirr_user_commands::cmd_debugfilename(const char *, const char *arguments)
{
    xirr_bounded_text text;
    xirr_debug_file_command(arguments, &text);
    show(text.c_str());
    repaint();
}

void xirr_user_commands::cmd_debugfill(const char *, const char *)
{
    if (cb_)
        cb_->debug_fill();
    repaint();
}

void xirr_user_commands::cmd_icons(const char *, const char *arguments)
{
    tagged_data("icons", arguments);
    repaint();
}

void xirr_user_commands::cmd_soundtest(const char *, const char *arguments)
{
    tagged_data("sound", arguments);
    repaint();
}

void xirr_user_commands::cmd_send(const char *line, const char *)
{
    send_line(line);
}

// The port is the next word read as a decimal number; none, or one that is
// not a number, means the default port. A number beyond the range of TCP
// ports would be cut to some other port by the socket, so it is logged and
// the default port used instead.
void xirr_user_commands::cmd_connect(const char *, const char *arguments)
{
    int port = 0;
    // A failed parse or missing arguments leave port 0, which the window treats as the default
    // port.
    if (!arguments || !parse_int_text(arguments, &port))
        port = 0;
    // For example, "//connect 70000" is logged and connects to the default port.
    if (port > highest_port) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Warning in process_user_command() - port %d out of range, "
                              "using the default port.\n",
                              port);
        port = 0;
    }
    if (cb_)
        cb_->connect(port);
}

void xirr_user_commands::begin_message()
{
    if (cb_)
        cb_->begin_message();
}

void xirr_user_commands::reset_colours()
{
    if (cb_)
        cb_->reset_colours();
}

void xirr_user_commands::set_colours(int attribute, int colour)
{
    if (cb_)
        cb_->set_colours(attribute, colour);
}

void xirr_user_commands::show(const char *text)
{
    if (cb_)
        cb_->show(text);
}

void xirr_user_commands::repaint()
{
    if (cb_)
        cb_->repaint();
}

void xirr_user_commands::show_separator()
{
    set_colours(1, 0x33);
    show(xirr_separator_line);
    set_colours(0, 0x37);
}

// The text after the command is the payload, with its real length.
void xirr_user_commands::tagged_data(const char *name, const char *arguments)
{
    if (!arguments)
        arguments = "";
    if (cb_)
        cb_->tagged_data(name, arguments, strlen(arguments));
}

int xirr_user_commands::is_connected()
{
    return cb_ ? cb_->is_connected() : 0;
}

int xirr_user_commands::login_state()
{
    return cb_ ? cb_->login_state() : 0;
}

void xirr_user_commands::send_line(const char *line)
{
    if (cb_)
        cb_->send_line(line);
}
