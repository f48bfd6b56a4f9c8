#pragma once
// A stand-in for the main window behind the command processor: it answers
// the state queries from its fields and records every other call as one
// readable event, and it gives the processor a configuration of its own in
// a scratch directory.

#include "app/user_commands.h"
#include "config/zv_config.h"

#include "../foundation/log_test_support.h"

#include <string>
#include <vector>

namespace th_test {

struct command_recorder : xirr_command_callbacks {
    // The window's state as the processor sees it.
    int connected = 0;
    int login = 0;
    int password = 0;

    std::vector<std::string> events;

    void add(const std::string &event) { events.push_back(event); }

    void begin_message() override { add("begin"); }
    void reset_colours() override { add("reset"); }
    void set_colours(int a, int c) override
    {
        add("colour " + std::to_string(a) + "," + std::to_string(c));
    }
    void show(const char *text) override { add("show " + std::string(text)); }
    void repaint() override { add("repaint"); }
    void follow_if_locked() override { add("follow"); }
    void clear_display() override { add("clear"); }
    void debug_fill() override { add("fill"); }
    void clear_channels() override { add("chanclear"); }
    void list_history() override { add("history"); }
    int password_mode() override { return password; }
    void tagged_data(const char *name, const char *payload, size_t length) override
    {
        add("tag " + std::string(name) + " '" + std::string(payload, length) + "'");
    }
    void flash(xirr_flash_target target) override { add("flash " + std::to_string(target)); }
    int is_connected() override { return connected; }
    int login_state() override { return login; }
    void send_line(const char *line) override { add("send " + std::string(line)); }
    void connect(int port) override { add("connect " + std::to_string(port)); }
    void disconnect(const char *message) override { add("disconnect " + std::string(message)); }
    void send_ping() override { add("ping"); }
    void shutdown() override { add("quit"); }

    // All text shown, in order, without the other events.
    std::string shown() const
    {
        std::string text;
        for (const std::string &e : events)
            if (e.rfind("show ", 0) == 0)
                text += e.substr(5);
        return text;
    }
    // The events that are not display work (showing, colours, repaints):
    // what the line made the window do.
    std::vector<std::string> actions() const
    {
        std::vector<std::string> out;
        for (const std::string &e : events)
            if (e != "begin" && e != "reset" && e != "repaint" && e.rfind("show ", 0) != 0 &&
                e.rfind("colour ", 0) != 0)
                out.push_back(e);
        return out;
    }
};

// A processor on a recorder, with a started configuration in a scratch
// directory (every setting at its default).
struct command_fixture {
    scratch_dir dir;
    ZvConfig config{dir.path().c_str()};
    command_recorder window;
    xirr_user_commands commands{&window, config};

    command_fixture() { config.setup_default_config(nullptr); }
};

}  // namespace th_test
