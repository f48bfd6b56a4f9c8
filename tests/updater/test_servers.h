#pragma once
// Real HTTP servers on 127.0.0.1 for the updater tests: the local world's web
// host (with its switches), Python's http.server and nginx, each serving a
// folder. Every server is a child process stopped by its pid; every wait is
// bounded.

#include <string>
#include <vector>

namespace updater_test {

// A child process whose standard output the test can read line by line.
class child_process {
public:
    explicit child_process(const std::vector<std::string> &argv);
    ~child_process() { stop(); }
    child_process(const child_process &) = delete;
    child_process &operator=(const child_process &) = delete;

    // The next line of standard output, or "" when none came within ms.
    std::string read_line(int ms);
    void stop();
    bool running() const { return pid > 0; }

private:
    int pid = -1;
    int out_fd = -1;
    std::string pending;
};

// The local world with the web host's switches, e.g. {"--web-delivery",
// "chunked"}; its pack lives in state_dir/soundpack.
class world_web_host {
public:
    world_web_host(const std::string &state_dir, const std::vector<std::string> &switches = {});
    int port() const { return web_port; }
    const std::string &error() const { return failure; }

private:
    child_process process;
    int web_port = 0;
    std::string failure;
};

// Python's http.server serving folder.
class python_http_server {
public:
    explicit python_http_server(const std::string &folder);
    int port() const { return port_; }

private:
    int port_;
    child_process process;
};

// nginx from Debian serving folder, with its own configuration and files
// under scratch.
class nginx_server {
public:
    static bool available();
    nginx_server(const std::string &folder, const std::string &scratch);
    int port() const { return port_; }

private:
    int port_;
    std::string config;
    child_process process;
};

// A free TCP port on 127.0.0.1 (bound and released at once).
int free_port();
// Waits up to ms for port to accept a connection.
bool wait_for_port(int port, int ms);

}  // namespace updater_test
