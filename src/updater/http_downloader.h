#pragma once
// xirr_http_downloader: fetches one URL path from one HTTP server with a
// single blocking GET on a fresh connection, delivering the body into a file
// or to a data callback and reporting progress. It joins the TCP socket to
// the HTTP engine and owns both for the length of a download. Used by one
// thread at a time (the sound-pack update thread).
//
// A download succeeds only when a 200 response arrived whole: its message
// completed (Content-Length reached or last chunk read), or, for a body
// without a length, the server closed the connection cleanly. A connection
// that ends before the announced length or inside a chunk fails.

#include "net/http_processor.h"
#include "net/tcp_socket.h"

#include <cstdint>
#include <cstdio>
#include <netinet/in.h>

class xirr_http_downloader {
public:
    // Receives body bytes in callback form; non-zero to go on.
    using data_callback = int (*)(void *user, const unsigned char *data, int count);
    // Bytes received so far of the expected size (-1 when unknown).
    using progress_callback = void (*)(void *user, int64_t received, int64_t expected);

    static constexpr int io_timeout_ms = 5000;     // connect, each write, each read wait
    static constexpr int block_size = 8192;        // bytes per read and per write

    xirr_http_downloader() = default;
    ~xirr_http_downloader();
    xirr_http_downloader(const xirr_http_downloader &) = delete;
    xirr_http_downloader &operator=(const xirr_http_downloader &) = delete;

    // Resolves host; 1 when it resolved, 0 otherwise (a null host is logged).
    int set_connection(const char *host, int port, int use_tls);
    // File form: the body of a 200 response goes into destination (created
    // or truncated once the headers arrived). 1 success, 0 failure.
    int download(const char *host, const char *url_path, const char *destination);
    // Callback form: the body goes to the data callback, which must be set.
    int download(const char *host, const char *url_path);

    void set_data_callback(data_callback callback) { data = callback; }
    void set_progress_callback(progress_callback callback) { progress = callback; }
    void set_user_data(void *user) { user_data = user; }
    // A download gives up after this long without a byte from the server
    // (the connection being otherwise healthy). 0 or less: never.
    void set_idle_limit_ms(int ms) { idle_limit_ms = ms; }

    int64_t received_bytes() const { return received; }
    // Content-Length of the last response, -1 when it had none.
    int64_t expected_bytes() const { return expected_size; }

private:
    int run_download(const char *host, const char *url_path);
    int send_request();
    int receive_response();
    int transfer_complete() const;
    int read_failed();
    int close_output();     // 0 when buffered data could not be written

    static int callback_message_received(xirr_http_data_processor_oline *engine, void *user);
    static int callback_content_data_received(xirr_http_data_processor_oline *engine, void *user,
                                              const unsigned char *bytes, int count);
    static int callback_message_complete(xirr_http_data_processor_oline *engine, void *user);
    static void callback_connection_close(xirr_http_data_processor_oline *engine, void *user);
    static const xirr_http_callbacks engine_callbacks;

    int use_tls = 0;
    int port = 0;
    sockaddr_in server_address = {};
    char destination_path[6000] = {0};      // file form only; empty in callback form
    FILE *output_file = nullptr;
    int64_t expected_size = -1;
    int64_t received = 0;
    int headers_accepted = 0;               // a 200 response's headers arrived
    int message_done = 0;                   // the engine completed the response
    int idle_limit_ms = 60000;
    xirr_tcp_socket socket;
    xirr_http_data_processor_oline engine;
    data_callback data = nullptr;
    progress_callback progress = nullptr;
    void *user_data = nullptr;
};
