#pragma once
// The processor of every line the user submits and every command the client
// issues itself (menus, buttons, function keys, the status report). It
// echoes typed lines, runs the client's own commands, which begin with "//",
// sends every other line to the game server while connected, and knows a
// few words that work while disconnected ("connect", "quit" ...).
//
// Only the first word of a line selects a command; letters A to Z compare
// as lower case. The vocabulary is tried in the order of its table
// (command_table.cpp) and the first match wins, so an abbreviation goes to
// the earliest command it fits: "//c" is the command list, "//cl" clears the
// display. A command matches by one of three rules: an abbreviation of at
// least n characters (the whole name always matches), a prefix of any
// length, or the whole word.
//
// The processor keeps no state of the connection or the game: it asks the
// window through its callback table. User-interface thread only.

#include "app/config_commands.h"
#include "app/launcher_args.h"

#include <cstddef>

class ZvConfig;

// How the processor reaches the window. Every operation is pure, so a window
// that leaves one out does not compile. flash() draws attention to a part of
// the window (the tag "config").
class xirr_command_callbacks : public xirr_flasher {
public:
    // --- The main display ---

    // Starts a client message: follow new text, reset the colours, "\n".
    virtual void begin_message() = 0;
    // Normal white.
    virtual void reset_colours() = 0;
    // An attribute and colour pair: (1, 0x33) bright yellow, (1, 0x37)
    // bright white, (0, 0x37) normal white.
    virtual void set_colours(int attribute, int colour) = 0;
    // Clean text in the current colour, without escape interpretation.
    virtual void show(const char *text) = 0;
    virtual void repaint() = 0;
    virtual void follow_if_locked() = 0;
    // Forgets all text of the main display.
    virtual void clear_display() = 0;
    // The fill test of the main display.
    virtual void debug_fill() = 0;

    // --- Other parts of the window ---

    // Forgets all text of every channel tab.
    virtual void clear_channels() = 0;
    // Shows the input line's recent history.
    virtual void list_history() = 0;
    // 1 while the input line hides what is typed (a password).
    virtual int password_mode() = 0;
    // Handles a tagged message as if the server had sent it.
    virtual void tagged_data(const char *name, const char *payload, size_t length) = 0;

    // --- The connection and the program ---

    // 1 while the game socket is connected.
    virtual int is_connected() = 0;
    // 0 not logged in, 1 creating a character, 2 playing, 3 logging off.
    virtual int login_state() = 0;
    // Queues line and a line feed for the server.
    virtual void send_line(const char *line) = 0;
    // Opens a connection; a port of 0 means the default port.
    virtual void connect(int port) = 0;
    // Closes the connection, showing message.
    virtual void disconnect(const char *message) = 0;
    // Sends the ping (the window sends it only while playing).
    virtual void send_ping() = 0;
    // Starts the program's exit.
    virtual void shutdown() = 0;

protected:
    ~xirr_command_callbacks() = default;
};

class xirr_user_commands {
public:
    // window may be null (nothing reaches a window); window and config must
    // outlive the object.
    xirr_user_commands(xirr_command_callbacks *window, ZvConfig &config);

    // The launcher's version for the version screen (cut at
    // XIRR_LAUNCHER_VERSION_MAX characters; null or empty shows no line).
    void set_launcher_version(const char *version);

    // Processes one line without its line ending. echo is 1 for lines the
    // user typed: they are echoed in the main display when the setting
    // local_echo is on and the input line is not in password mode. Returns
    // 1 when the line was acted on, 0 when it was ignored (a null line, or
    // a word unknown while disconnected).
    int process_user_command(const char *line, int echo);
    // The same for a command the server defined (a hint button, a popup, the
    // tag "cmd"): the client's commands that name a file are refused and
    // logged, so the server never chooses a file the client writes.
    int process_server_command(const char *line, int echo);

    // The screens, also reached from the Help menu.
    void show_command_list();
    void show_keyboard_help();
    void show_version();
    void show_debug_state();

    // A client setting command from the tag "config"; see config_commands.h.
    int config_cmd_process(const char *payload)
    {
        return config_commands_.config_cmd_process(payload);
    }

private:
    // Runs a command: line is the whole line, arguments the text after its
    // first word (null when there is none).
    typedef void (xirr_user_commands::*command)(const char *line, const char *arguments);
    enum match_rule { abbreviation, prefix, whole_word, any_line };
    // player_only: always, but never for a command the server defined.
    enum command_guard { always, player_only, while_playing, while_connected, while_disconnected };
    struct command_entry {
        const char *name;
        match_rule rule;
        int minimum;         // characters an abbreviation needs
        command_guard guard;
        command run;
    };
    static const command_entry command_table[];

    static int matches(const command_entry &entry, const char *line);
    int process(const char *line, int echo, int server_defined);
    int guard_holds(command_guard guard);
    void echo_line(const char *line);

    void cmd_commands(const char *, const char *);
    void cmd_help(const char *, const char *);
    void cmd_version(const char *, const char *);
    void cmd_break(const char *, const char *);
    void cmd_history(const char *, const char *);
    void cmd_quit(const char *, const char *);
    void cmd_disconnect(const char *, const char *);
    void cmd_clear(const char *, const char *);
    void cmd_chanclear(const char *, const char *);
    void cmd_ping(const char *, const char *);
    void cmd_echo(const char *, const char *arguments);
    void cmd_debuglevel(const char *, const char *arguments);
    void cmd_debugfilename(const char *, const char *arguments);
    void cmd_debugfill(const char *, const char *);
    void cmd_icons(const char *, const char *arguments);
    void cmd_soundtest(const char *, const char *arguments);
    void cmd_send(const char *line, const char *);
    void cmd_connect(const char *, const char *arguments);

    // The main display and the window, skipped without a window.
    void begin_message();
    void reset_colours();
    void set_colours(int attribute, int colour);
    void show(const char *text);
    void repaint();
    void show_separator();
    void tagged_data(const char *name, const char *arguments);
    int is_connected();
    int login_state();
    void send_line(const char *line);

    xirr_command_callbacks *cb_;
    ZvConfig &config_;
    xirr_config_commands config_commands_;
    char launcher_version_[XIRR_LAUNCHER_VERSION_MAX + 1] = {0};
};
