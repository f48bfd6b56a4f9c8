#pragma once
// Wakes the main window as soon as the game connection's socket has data,
// instead of at the next main tick: while the server sends faster than one
// tick's worth at a time, waiting for the tick would leave the client idle.
// The window sets the descriptor after every poll, so connects, reconnects
// and closes need no call of their own. The watch is level-triggered: ready
// must read what is there (or stop the watch), or it runs again on every
// turn of the event loop. Main thread only.

#include <wx/evtloopsrc.h>

#include <functional>

class xirr_socket_watch final : public wxEventLoopSourceHandler {
public:
    // ready runs on the main thread when the watched descriptor is readable
    // or reports an error or hang-up.
    explicit xirr_socket_watch(std::function<void()> ready) : ready_(std::move(ready)) {}
    ~xirr_socket_watch() override { stop(); }
    xirr_socket_watch(const xirr_socket_watch &) = delete;
    xirr_socket_watch &operator=(const xirr_socket_watch &) = delete;

    // Watches descriptor from now on; -1 (the connection closed) stops.
    // Unchanged: nothing to do.
    void follow(int descriptor);

    void OnReadWaiting() override { ready_(); }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override { ready_(); }

private:
    void stop();

    std::function<void()> ready_;
    wxEventLoopSource *source_ = nullptr;
    int descriptor_ = -1;
};
