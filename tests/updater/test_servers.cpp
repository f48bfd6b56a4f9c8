/*
 * Starts real servers as child processes for the updater tests and reaches them over 127.0.0.1.
 * child_process forks and execs a program with its standard output on a pipe; read_line gathers
 * that output into lines under a deadline, and stop ends the child with SIGTERM, then SIGKILL if
 * it lingers. world_web_host learns its web port from the child's READY line. python_http_server
 * and nginx_server take a port from free_port, then wait_for_port polls it until it accepts
 * connections. Each server holds its child_process as a member, so destroying the server stops and
 * reaps the child.
 */
#include "test_servers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <thread>

namespace updater_test {

namespace {

// Builds an IPv4 loopback address with port and address in network byte order; port 0 lets bind
// choose any free port.
sockaddr_in loopback(int port)
{
    sockaddr_in address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

}  // namespace

// If pipe fails, pid and out_fd stay -1, so running() is false and read_line returns "" at once.
child_process::child_process(const std::vector<std::string> &argv)
{
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0)
        return;
    pid = fork();
    if (pid == 0) {
        // Only standard output goes to the pipe; standard error stays shared with the test
        // process.
        dup2(pipe_fds[1], 1);
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        // execv does not search PATH, so argv[0] must be a full path; _exit(127) ends a child
        // whose exec failed without running the forked copy's destructors or atexit handlers.
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipe_fds[1]);
    out_fd = pipe_fds[0];
}

// Serves complete lines from pending first; bytes after the newline stay buffered for the next
// call. Returns "" on timeout, end of file or read error, keeping any partial line in pending.
std::string child_process::read_line(int ms)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
        size_t end = pending.find('\n');
        if (end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return line;
        }
        // The time left is recomputed on every loop, so several short reads together still wait no
        // more than ms in all.
        int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                        deadline - std::chrono::steady_clock::now()).count());
        pollfd p = {out_fd, POLLIN, 0};
        if (out_fd < 0 || left <= 0 || poll(&p, 1, left) <= 0)
            return "";
        char buffer[4096];
        ssize_t n = read(out_fd, buffer, sizeof buffer);
        if (n <= 0)
            return "";
        pending.append(buffer, static_cast<size_t>(n));
    }
}

void child_process::stop()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        // Gives the child up to 100 checks 50 ms apart (about 5 s) to exit after SIGTERM before
        // SIGKILL and a blocking waitpid.
        for (int i = 0; i < 100 && waitpid(pid, nullptr, WNOHANG) == 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    if (out_fd >= 0) {
        close(out_fd);
        out_fd = -1;
    }
}

// The argument list is built in a lambda because process is constructed in the initializer list,
// before the body runs; all ports are 0, so the web port is known only from the READY line.
world_web_host::world_web_host(const std::string &state_dir, const std::vector<std::string> &switches)
    : process([&] {
          std::vector<std::string> argv = {"/usr/bin/python3", "-B", TH_DEVSERVER, "--state-dir", state_dir,
                                           "--plain", "--game-port", "0", "--web-port", "0", "--info-port", "0"};
          argv.insert(argv.end(), switches.begin(), switches.end());
          return argv;
      }())
{
    std::string line = process.read_line(30000);
    // Accepts only a line that begins with "READY" and contains " web="; the + 5 skips " web=", so
    // "READY web=8123 game=9000" yields 8123, atoi stopping at the space.
    size_t at = line.rfind("READY", 0) == 0 ? line.find(" web=") : std::string::npos;
    if (at != std::string::npos)
        web_port = atoi(line.c_str() + at + 5);
    // A missing, late or unparsable READY line leaves web_port at 0 and records the line in
    // failure for the test to assert on.
    if (web_port <= 0)
        failure = "no READY line from the local world: '" + line + "'";
}

// Binding to port 0 makes the kernel pick a free port, read back by getsockname; the socket is
// closed so the server can bind that port. Returns 0 if bind or getsockname fails.
int free_port()
{
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = loopback(0);
    socklen_t length = sizeof address;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
        && getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(fd);
    return port;
}

// Tries a fresh connection every 50 ms, so ms / 50 attempts in all; 15000 ms gives 300 tries
// before returning false.
bool wait_for_port(int port, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = loopback(port);
        bool up = connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        close(fd);
        if (up)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

// port_ is declared before process in the class, so free_port has run before the argument list
// reads port_.
python_http_server::python_http_server(const std::string &folder)
    : port_(free_port()),
      process({"/usr/bin/python3", "-m", "http.server", std::to_string(port_), "--bind", "127.0.0.1",
               "--directory", folder})
{
    wait_for_port(port_, 15000);
}

bool nginx_server::available() { return access("/usr/sbin/nginx", X_OK) == 0; }

// config is declared before process, so its path is set and the lambda writes the file before
// nginx starts. daemon off keeps nginx in the foreground so the pid stopped is the server's own,
// and the pid, error log and temp paths all point under scratch.
nginx_server::nginx_server(const std::string &folder, const std::string &scratch)
    : port_(free_port()),
      config(scratch + "/nginx.conf"),
      process([&] {
          std::ofstream(config) << "daemon off;\nworker_processes 1;\npid " << scratch << "/nginx.pid;\n"
                                << "error_log " << scratch << "/error.log;\n"
                                << "events { worker_connections 64; }\n"
                                << "http {\n  access_log off;\n"
                                << "  client_body_temp_path " << scratch << "/body;\n"
                                << "  proxy_temp_path " << scratch << "/proxy;\n"
                                << "  fastcgi_temp_path " << scratch << "/fastcgi;\n"
                                << "  uwsgi_temp_path " << scratch << "/uwsgi;\n"
                                << "  scgi_temp_path " << scratch << "/scgi;\n"
                                << "  server { listen 127.0.0.1:" << port_ << "; root " << folder << "; }\n}\n";
          return std::vector<std::string>{"/usr/sbin/nginx", "-p", scratch, "-c", config};
      }())
{
    wait_for_port(port_, 15000);
}

}  // namespace updater_test
