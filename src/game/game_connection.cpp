/*
 * Drives the single game connection. connect resolves the host, makes a timed TLS connect, clears
 * the outgoing buffer, tells the window and queues the greeting. poll makes the first connect
 * itself and waits until the socket reports connected before it reads and writes. connected_seen_
 * is the shared flag: poll sets it, every disconnect clears it, and it is checked again after each
 * received callback because the window may disconnect there. Every failure goes through
 * disconnect, which closes the socket, drops unsent output and tells the window.
 */
#include "game/game_connection.h"

#include "foundation/bounded_text.h"
#include "foundation/debug_log.h"
#include "foundation/xirr_time.h"
#include "net/address_lookup.h"

#include <cstring>

xirr_game_connection::xirr_game_connection(const char *host, int default_port,
                                           const char *version,
                                           const xirr_connection_callbacks *callbacks,
                                           void *user)
    : host_(host), default_port_(default_port), version_(version), callbacks_(callbacks),
      user_(user)
{
    // The game connection is always TLS; enabling it once here instead of on
    // every connect keeps reconnects from logging "already enabled" errors.
    socket_.enable_ssl();
}

void xirr_game_connection::set_identifier(const char *identifier)
{
    if (!identifier)
        identifier = "";
    // At most 32 characters are copied, so the 33-byte identifier_ always ends in a terminator; a
    // null identifier becomes empty.
    size_t n = strnlen(identifier, sizeof identifier_ - 1);
    memcpy(identifier_, identifier, n);
    identifier_[n] = '\0';
}

void xirr_game_connection::connect(int port)
{
    port_ = port > 0 ? port : default_port_;
    callbacks_->message(user_, "\nConnecting to server...\n");

    sockaddr_in address = {};
    if (!xirr_lookup_address(host_, &address)) {
        disconnect("Unable to look up address for game server.");
        return;
    }
    if (xirr_debug_level > 1)
        xirr_debug_printf("xirr_mw::socket_connect() - dns lookup ok, address '%s', port %d.\n",
                          host_, port_);
    if (socket_.timed_connect(address, port_, connect_timeout_ms) < 0) {
        socket_.close();
        disconnect("Unable to connect to server.");
        return;
    }
    if (xirr_debug_level > 1)
        xirr_debug_printf("xirr_mw::socket_connect() - socket connect ok.\n");
    // Output queued before this connect is dropped, so the greeting is the first thing sent.
    outgoing_.clear();
    callbacks_->connected(user_);
    xirr_bounded_text greeting;
    greeting.appendf("_zorvik %s %s", identifier_, version_);
    // The greeting is only queued here; write_outgoing sends it on a poll after the one that first
    // sees the socket connected.
    send_line(greeting.c_str());
}

int xirr_game_connection::poll()
{
    if (!auto_connect_done_) {
        auto_connect_done_ = true;
        connect(0);
    }
    int state = socket_.get_state();
    // The poll that first sees the connected state only sets the flag, and reading starts on the
    // next poll. Until then, a socket that never connects is not reported as lost.
    if (!connected_seen_) {
        if (state == xirr_tcp_socket::connected)
            connected_seen_ = true;
        return 0;
    }
    if (state != xirr_tcp_socket::connected) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("xirr_mw::socket_handler() - abnormal connection failure?\n");
        disconnect("Connection to server lost.");
        return 0;
    }
    int more = read_available();
    // read_available may have disconnected and cleared the flag, in which case nothing is written.
    if (connected_seen_)
        write_outgoing();
    return more;
}

// Hands every readable block to the window until nothing is left, the
// connection ends or the time budget is spent.
int xirr_game_connection::read_available()
{
    unsigned char block[read_block];
    int64_t deadline = xirr_monotonic_useconds() + read_budget_us;
    for (;;) {
        int n = socket_.nonblocking_read(block, sizeof block);
        // 0 ends the drain quietly; a negative result disconnects, and a read_error() of 0 is
        // reported as the server closing the connection.
        if (n == 0)
            return 0;
        if (n < 0) {
            disconnect(socket_.read_error() == 0 ? "Connection closed by server."
                                                 : "Connection to server lost.");
            return 0;
        }
        callbacks_->received(user_, block, (size_t)n);
        if (!connected_seen_)
            return 0;   // the window disconnected while handling the block
        // The deadline is checked only after a block is handled, so every poll handles at least
        // one readable block; returning 1 tells the caller that data may remain.
        if (xirr_monotonic_useconds() >= deadline)
            return 1;
    }
}

void xirr_game_connection::write_outgoing()
{
    if (outgoing_.empty())
        return;
    int n = socket_.nonblocking_write(outgoing_.data(), (int)outgoing_.size());
    if (n < 0) {
        disconnect("Connection to server lost.");
        return;
    }
    // Only the n bytes written are removed; the rest waits for the next poll.
    outgoing_.consume((size_t)n);
}

void xirr_game_connection::disconnect(const char *message)
{
    socket_.close();
    outgoing_.clear();
    connected_seen_ = false;
    callbacks_->disconnected(user_, message);
}

void xirr_game_connection::send_line(const char *text)
{
    append_outgoing_string(text);
    append_outgoing_string("\n");
}
