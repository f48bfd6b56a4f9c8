#pragma once
// The part of a stand-in main window that every input line test shares: it
// records the lines the input line runs or sends, and answers the login
// state from a field.

#include "input/line_edit_callbacks.h"

#include <string>
#include <vector>

namespace th_test {

struct line_recorder : xirr_line_edit_callbacks {
    std::vector<std::string> calls;
    int login = 0;

    void process_command(const char *line, int echo) override
    {
        calls.push_back(std::string(echo ? "typed " : "issued ") + line);
    }
    void send_line(const char *line) override { calls.push_back(std::string("send ") + line); }
    int login_state() override { return login; }
};

}  // namespace th_test
