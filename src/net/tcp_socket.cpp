/*
 * Runs one outbound IPv4 TCP connection, with TLS on top when enable_ssl was called while
 * unconnected. The connection moves from unconnected to connecting, then to tls_connecting when
 * TLS is on, then to connected; every fatal error goes through fail, which closes the descriptor
 * and returns to unconnected. Non-blocking calls return a positive count, 0 for "not yet" and -1
 * on failure, and leave the reason in read_error_code or write_error_code. The timed variants
 * build one monotonic deadline and loop on wait_until until the operation or the time ends. A TLS
 * handshake takes its context from xirr_ssl_context, so xirr_init_ssl has to have succeeded first.
 */
#include "net/tcp_socket.h"

#include "foundation/debug_log.h"
#include "foundation/xirr_time.h"
#include "net/network_error.h"
#include "net/ssl_context.h"

#include <arpa/inet.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

// Deadlines are milliseconds on the monotonic clock; -1 means none.
static int64_t now_ms()
{
    // Microseconds divided by 1000, so the fraction of a millisecond is dropped.
    return xirr_monotonic_useconds() / 1000;
}

static int64_t deadline_after(int timeout_ms)
{
    // With now at 1000000 ms, a 5000 ms time-out gives a deadline of 1005000; any negative
    // time-out means wait for ever.
    return timeout_ms < 0 ? -1 : now_ms() + timeout_ms;
}

// Milliseconds left until deadline: -1 without a deadline, else 0 or more.
static int ms_left(int64_t deadline)
{
    if (deadline < 0)
        return -1;
    // The deadline is now plus an int time-out, so what is left always fits an int; a passed
    // deadline gives 0, which makes the wait a poll.
    int64_t left = deadline - now_ms();
    return left > 0 ? (int)left : 0;
}

xirr_tcp_socket::~xirr_tcp_socket()
{
    // A socket still open at destruction is logged and closed here; SSL_free accepts a null
    // pointer.
    if (socket.descriptor != -1) {
        xirr_debug_log("Error in ~xirr_tcp_socket(), socket not closed.", XIRR_LOG_OP_FAILED);
        socket.close();
    }
    SSL_free(ssl);
}

// Records the reason, drops to unconnected and closes, then returns -1 so callers can return its
// result directly.
int xirr_tcp_socket::fail(int *error, int code)
{
    *error = code;
    state = unconnected;
    socket.close();
    return -1;
}

int xirr_tcp_socket::enable_ssl()
{
    if (state != unconnected) {
        xirr_debug_log("Error in xirr_tcp_socket::enable_ssl(), socket not in unconnected state.",
                       XIRR_LOG_OP_FAILED);
        return 0;
    }
    // Enabling twice is only logged; the call still succeeds.
    if (ssl_enabled)
        xirr_debug_log("Error in xirr_server_socket_writeable::make_ssl_capable(), socket already SSL enabled.",
                       XIRR_LOG_OP_FAILED);
    ssl_enabled = 1;
    return 1;
}

int xirr_tcp_socket::disable_ssl()
{
    if (state != unconnected) {
        xirr_debug_log("Error in xirr_tcp_socket::disable_ssl(), socket not in unconnected state.",
                       XIRR_LOG_OP_FAILED);
        return 0;
    }
    ssl_enabled = 0;
    // Drops the TLS object left from an earlier connection, so the next connection runs in plain
    // text.
    SSL_free(ssl);
    ssl = nullptr;
    return 1;
}

int xirr_tcp_socket::start_nonblocking_connect(const sockaddr_in &address, int port)
{
    // These refusals set only the error code: an open or pending connection is left as it is.
    if (state == connecting || state == tls_connecting) {
        write_error_code = XIRR_NET_IN_PROGRESS;
        return -1;
    }
    if (state == connected) {
        write_error_code = XIRR_NET_IS_CONNECTED;
        return -1;
    }
    if (socket.descriptor != -1) {
        xirr_debug_log("Error in xirr_tcp_socket::start_nonblocking_connect(), socket not closed.",
                       XIRR_LOG_OP_FAILED);
        socket.close();
    }
    if (socket.create() != 1) {
        xirr_debug_log("Error in xirr_tcp_socket::start_nonblocking_connect(), unable to create new socket?",
                       XIRR_LOG_CREATE_FAILED);
        write_error_code = XIRR_NET_NO_DESCRIPTORS;
        return -1;
    }
    state = connecting;
    remote_address = address;
    // The family and port replace whatever the caller's address held; the port goes into network
    // byte order.
    remote_address.sin_family = AF_INET;
    remote_address.sin_port = htons((uint16_t)port);
    int result = socket.connect(remote_address);
    // A connect that finished at once goes straight on to the TLS step, or to connected when TLS
    // is off.
    if (result == 1 || result == XIRR_NET_IS_CONNECTED) {
        write_error_code = 0;
        return ssl_try_connect();
    }
    // A pending connect returns 0 and stays in connecting; check_connect, get_state or
    // timed_connect must finish it.
    if (xirr_is_transient_error(result) || result == XIRR_NET_ALREADY) {
        write_error_code = result;
        return 0;
    }
    // Unlike the other failures, this returns the error code itself rather than -1.
    fail(&write_error_code, result);
    return result;
}

// A wait for a connect in progress reported seen: a writable socket has
// finished connecting, but only its pending error tells whether it
// succeeded (a refused connect is writable too).
int xirr_tcp_socket::complete_connect(int seen)
{
    // A connect that was not reported writable, or that was reported exceptional, is treated as
    // reset.
    if ((seen & XIRR_WAIT_EXCEPTIONAL) || !(seen & XIRR_WAIT_WRITABLE))
        return fail(&write_error_code, XIRR_NET_RESET);
    int pending = socket.pending_error();
    if (pending != 0)
        return fail(&write_error_code, pending);
    write_error_code = 0;
    return ssl_try_connect();
}

int xirr_tcp_socket::timed_connect(const sockaddr_in &address, int port, int timeout_ms)
{
    // The deadline is fixed before the connect starts, so the TCP connect and the handshake share
    // one time-out.
    int64_t deadline = deadline_after(timeout_ms);
    int result = start_nonblocking_connect(address, port);
    if (result < 0)
        return -1;
    int seen = 0;
    if (result == 0 && state == connecting) {
        int waited = wait_until(XIRR_WAIT_WRITABLE | XIRR_WAIT_EXCEPTIONAL, deadline, &seen);
        if (waited == 0)
            return fail(&write_error_code, XIRR_NET_TIMEOUT);
        if (waited < 0)
            return fail(&write_error_code, waited);
        result = complete_connect(seen);
    }
    // The handshake runs without blocking the descriptor, each step waiting
    // for what the TLS library asks for, so a peer that never answers costs
    // no more than the time-out.
    while (result == 0 && state == tls_connecting) {
        // The library reports which direction the last handshake step was blocked on; wait only
        // for that.
        int wanted = SSL_want_write(ssl) ? XIRR_WAIT_WRITABLE : XIRR_WAIT_READABLE;
        int waited = wait_until(wanted, deadline, &seen);
        if (waited == 0)
            return fail(&write_error_code, XIRR_NET_TIMEOUT);
        if (waited < 0)
            return fail(&write_error_code, waited);
        result = ssl_retry_connect();
    }
    // Negative error codes are folded to -1; the reason stays in write_error_code.
    return result < 0 ? -1 : result;
}

int xirr_tcp_socket::check_connect()
{
    // Only connecting falls out of the switch, to a zero-time poll of the pending connect.
    switch (state) {
    case connected:
        write_error_code = XIRR_NET_IS_CONNECTED;
        return -1;
    case tls_connecting:
        return ssl_retry_connect();
    case unconnected:
        write_error_code = XIRR_NET_NOT_CONNECTED;
        return -1;
    }
    int seen = 0;
    int waited = socket.wait(XIRR_WAIT_WRITABLE | XIRR_WAIT_EXCEPTIONAL, 0, &seen);
    // A poll that saw nothing, or was interrupted, leaves the connect pending.
    if (waited == 0 || xirr_is_transient_error(waited))
        return 0;
    if (waited < 0)
        return fail(&write_error_code, waited);
    return complete_connect(seen);
}

int xirr_tcp_socket::get_state()
{
    // Reading the state also advances a pending connect or handshake by one non-blocking step, so
    // polling get_state drives the connection forward.
    if (state == connecting || state == tls_connecting)
        check_connect();
    return state;
}

int xirr_tcp_socket::ssl_try_connect()
{
    if (!ssl_enabled) {
        state = connected;
        return 1;
    }
    if (state != connecting) {
        xirr_debug_log("Error in xirr_tcp_socket::ssl_try_connect(), socket not in connecting state.",
                       XIRR_LOG_OP_FAILED);
        return fail(&write_error_code, XIRR_NET_RESET);
    }
    // Any earlier TLS object is replaced, and the error queue is emptied so that logged details
    // belong to this attempt.
    SSL_free(ssl);
    ERR_clear_error();
    SSL_CTX *context = xirr_ssl_context();
    ssl = context ? SSL_new(context) : nullptr;
    if (!ssl) {
        xirr_debug_log("Unable to allocate SSL struct in xirr_tcp_socket::ssl_try_connect(), "
                       "did you run xirr_ssl_startup()?",
                       XIRR_LOG_OP_FAILED);
        xirr_log_ssl_error_detail(0);
        return 0;
    }
    // The same cipher list as the shared context is applied to this connection.
    if (!SSL_set_cipher_list(ssl, XIRR_SSL_CIPHER_LIST)) {
        xirr_debug_log("Error in xirr_tcp_socket::ssl_try_connect(), unable to set cipher list?",
                       XIRR_LOG_OP_FAILED);
        return fail(&write_error_code, XIRR_NET_RESET);
    }
    if (!SSL_set_fd(ssl, socket.descriptor)) {
        xirr_debug_log("Error in xirr_tcp_socket::ssl_try_connect(), set_fd failed?", XIRR_LOG_OP_FAILED);
        return fail(&write_error_code, XIRR_NET_RESET);
    }
    // The state is set before the first step, so a step that has to wait leaves the socket in
    // tls_connecting for ssl_retry_connect to be called again.
    state = tls_connecting;
    return ssl_retry_connect();
}

// One handshake step. A failed step ends the connection like every other
// fatal error, so that a socket polled through get_state does not retry a
// dead handshake for ever.
int xirr_tcp_socket::ssl_retry_connect()
{
    if (!ssl) {
        xirr_debug_log("Error in xirr_tcp_socket::ssl_retry_connect(), NULL ssl context?", XIRR_LOG_OP_FAILED);
        write_error_code = XIRR_NET_RESET;
        return -1;
    }
    ERR_clear_error();
    int result = SSL_connect(ssl);
    if (result == 1) {
        state = connected;
        return 1;
    }
    int kind = SSL_get_error(ssl, result);
    // The handshake only has to wait; the state stays tls_connecting.
    if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE)
        return 0;
    // A result of 0 means the handshake was shut down at the protocol level rather than by a
    // transport error.
    if (result == 0) {
        xirr_debug_log("Warning in xirr_tcp_socket::ssl_retry_connect(), SSL connect failed due to protocol issue.",
                       XIRR_LOG_PROTOCOL);
    } else if (kind == SSL_ERROR_ZERO_RETURN) {
        xirr_debug_log("Controlled ssl close in xirr_tcp_socket::ssl_retry_connect(), bailing.", XIRR_LOG_PROTOCOL);
    } else {
        xirr_debug_log("SSL connect failed in xirr_tcp_socket::ssl_retry_connect().", XIRR_LOG_PROTOCOL);
        xirr_log_ssl_error_detail(kind);
    }
    ERR_clear_error();
    return fail(&write_error_code, XIRR_NET_RESET);
}

// Waits until deadline, going on after interruptions while time is left.
// 1 with *seen filled, 0 when the time ran out, or a negative code.
int xirr_tcp_socket::wait_until(int wanted, int64_t deadline, int *seen)
{
    for (;;) {
        // Each pass waits only for the time still left; with no deadline, left is -1 and
        // interruptions are retried for ever.
        int left = ms_left(deadline);
        int waited = socket.wait(wanted, left, seen);
        if (waited >= 0 || !xirr_is_transient_error(waited))
            return waited;
        // An interruption after the deadline has passed ends the wait as a time-out instead of
        // polling again.
        if (left == 0)
            return 0;
    }
}

// The wait of a timed read or write: 1 ready, 0 the time ran out, -1 the
// connection failed and was closed with the reason in *error.
int xirr_tcp_socket::wait_for_transfer(int wanted, int64_t deadline, int *error)
{
    int seen = 0;
    int waited = wait_until(wanted | XIRR_WAIT_EXCEPTIONAL, deadline, &seen);
    if (waited < 0)
        return fail(error, waited);
    // An exceptional condition fails the transfer even when the wanted direction is also ready.
    if (waited > 0 && (seen & XIRR_WAIT_EXCEPTIONAL))
        return fail(error, XIRR_NET_RESET);
    return waited;
}

// OpenSSL 3 reports a peer that closed the stream without a TLS close
// notice as this error; like a close notice it ends the connection cleanly.
static int is_unannounced_end(int kind)
{
    // Peeks rather than takes, so the error is still queued if it has to be logged.
    unsigned long error = ERR_peek_error();
    return kind == SSL_ERROR_SSL && ERR_GET_LIB(error) == ERR_LIB_SSL &&
           ERR_GET_REASON(error) == SSL_R_UNEXPECTED_EOF_WHILE_READING;
}

int xirr_tcp_socket::nonblocking_read(void *buffer, int size)
{
    if (state != connected) {
        read_error_code = XIRR_NET_NOT_CONNECTED;
        return -1;
    }
    // A null buffer or a size of 0 or less reads nothing and looks like "no data yet".
    if (!buffer || size <= 0)
        return 0;
    if (ssl) {
        ERR_clear_error();
        size_t got = 0;
        int result = SSL_read_ex(ssl, buffer, (size_t)size, &got);
        if (result == 1)
            return (int)got;
        int kind = SSL_get_error(ssl, result);
        if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE)
            return 0;
        // Both clean endings fail with code 0, so read_error_code tells an orderly close from a
        // reset.
        if (kind == SSL_ERROR_ZERO_RETURN || is_unannounced_end(kind)) {
            ERR_clear_error();
            return fail(&read_error_code, 0);
        }
        xirr_debug_log("Unexpected ssl close in xirr_tcp_socket::nonblocking_read().", XIRR_LOG_VERBOSE);
        xirr_log_ssl_error_detail(kind);
        return fail(&read_error_code, XIRR_NET_RESET);
    }
    int result = socket.read(buffer, size);
    if (result > 0)
        return result;
    // A plain read of 0 bytes is the peer closing the stream.
    if (result == 0)
        return fail(&read_error_code, 0);
    // A transient error keeps the connection and returns 0, with the code still stored for the
    // caller.
    read_error_code = result;
    return xirr_is_transient_error(result) ? 0 : fail(&read_error_code, result);
}

int xirr_tcp_socket::timed_read(void *buffer, int size, int timeout_ms)
{
    if (state != connected) {
        read_error_code = XIRR_NET_NOT_CONNECTED;
        return -1;
    }
    if (!buffer || size <= 0)
        return 0;
    int64_t deadline = deadline_after(timeout_ms);
    // The TLS layer may hold bytes already received, and a readable
    // descriptor may carry only part of a record: try first, wait for what
    // the library asks for, and go on until the time-out.
    for (;;) {
        // The TLS layer may already hold decrypted bytes that a descriptor wait would never
        // report, so the read is tried before any wait.
        if (ssl) {
            int result = nonblocking_read(buffer, size);
            if (result != 0)
                return result;
        }
        // A TLS read may first have to send data, in which case the descriptor must become
        // writable.
        int wanted = ssl && SSL_want_write(ssl) ? XIRR_WAIT_WRITABLE : XIRR_WAIT_READABLE;
        int ready = wait_for_transfer(wanted, deadline, &read_error_code);
        if (ready <= 0)
            return ready;
        // Without TLS there is a single wait and a single read, and that read may still return 0
        // after a transient error.
        if (!ssl)
            return nonblocking_read(buffer, size);
    }
}

int xirr_tcp_socket::nonblocking_write(const void *data, int length)
{
    if (state != connected) {
        write_error_code = XIRR_NET_NOT_CONNECTED;
        return -1;
    }
    if (!data || length <= 0)
        return 0;
    if (ssl) {
        ERR_clear_error();
        size_t put = 0;
        int result = SSL_write_ex(ssl, data, (size_t)length, &put);
        if (result == 1)
            return (int)put;
        int kind = SSL_get_error(ssl, result);
        if (kind == SSL_ERROR_WANT_READ || kind == SSL_ERROR_WANT_WRITE)
            return 0;
        ERR_clear_error();
        if (kind == SSL_ERROR_ZERO_RETURN) {
            xirr_debug_log("Clean SSL shutdown in xirr_tcp_socket::nonblocking_write().", XIRR_LOG_VERBOSE);
            return fail(&write_error_code, 0);
        }
        xirr_debug_log("Unexpected ssl close in xirr_tcp_socket::nonblocking_write().", XIRR_LOG_VERBOSE);
        return fail(&write_error_code, XIRR_NET_RESET);
    }
    int result = socket.write(data, length);
    // A plain write that accepted 0 bytes returns 0, the same as "try again".
    if (result >= 0)
        return result;
    write_error_code = result;
    return xirr_is_transient_error(result) ? 0 : fail(&write_error_code, result);
}

int xirr_tcp_socket::timed_write(const void *data, int length, int timeout_ms)
{
    if (state != connected) {
        write_error_code = XIRR_NET_NOT_CONNECTED;
        return -1;
    }
    if (!data || length <= 0)
        return 0;
    int64_t deadline = deadline_after(timeout_ms);
    for (;;) {
        if (ssl) {
            int result = nonblocking_write(data, length);
            if (result != 0)
                return result;
        }
        // Mirrors timed_read: a TLS write may first need to receive data before it can go on.
        int wanted = ssl && SSL_want_read(ssl) ? XIRR_WAIT_READABLE : XIRR_WAIT_WRITABLE;
        int ready = wait_for_transfer(wanted, deadline, &write_error_code);
        if (ready <= 0)
            return ready;
        if (!ssl)
            return nonblocking_write(data, length);
    }
}

void xirr_tcp_socket::close()
{
    // The TLS object is kept until the next handshake, disable_ssl or destruction frees it.
    state = unconnected;
    socket.close();
}
