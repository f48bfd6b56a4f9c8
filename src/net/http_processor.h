#pragma once
// xirr_http_data_processor_oline: a transport-free HTTP/1.1 message engine in
// the client role. It never touches a socket: the owner takes the request
// bytes out with get_output_data, feeds every received block to
// process_input_data and learns about the response through a table of
// callbacks. One engine serves one connection.
//
// Lines may end in CR LF, LF CR, a lone CR or a lone LF, and a pair may be
// split across two blocks. Bodies are delimited by Content-Length, by chunked
// transfer coding or by the close of the connection; 1xx, 204 and 304
// responses have none. Sizes that do not fit an int fail the exchange.
//
// Results: data calls return a byte count, 0 for nothing now and -1 once the
// engine has failed; every error is sticky until reset_processor.

#include "net/socket_data_queue.h"

#include <cstdint>

class xirr_http_data_processor_oline;

// The owner's callbacks; each gets the engine and the user data. A missing
// callback counts as a refusal where the engine needs an answer.
struct xirr_http_callbacks {
    // The headers of a response are complete; non-zero to go on.
    int (*message_received)(xirr_http_data_processor_oline *engine, void *user);
    // Body bytes arrived (count > 0); non-zero to go on.
    int (*content_data_received)(xirr_http_data_processor_oline *engine, void *user,
                                 const unsigned char *data, int count);
    // A whole response (headers and body) has arrived; non-zero to go on.
    int (*message_complete)(xirr_http_data_processor_oline *engine, void *user);
    // The exchange is over and the owner must close the connection.
    void (*connection_close)(xirr_http_data_processor_oline *engine, void *user);
};

class xirr_http_data_processor_oline {
public:
    static constexpr int line_capacity = 6000;     // bytes, terminator included
    static constexpr int max_chunk_digits = 20;    // hexadecimal digits of a chunk size

    xirr_http_data_processor_oline() { reset_processor(); }
    xirr_http_data_processor_oline(const xirr_http_data_processor_oline &) = delete;
    xirr_http_data_processor_oline &operator=(const xirr_http_data_processor_oline &) = delete;

    // Every field back to its initial value (version code 20, content length
    // -1, empty texts, empty output); callbacks and user data are kept.
    void reset_processor();
    // Returns the output queue's blocks to the shared free list.
    void release_processor() { output.clear_queue(); }

    void set_callbacks(const xirr_http_callbacks *table, void *user) { callbacks = table; user_data = user; }
    // Makes the next request carry "Connection: close".
    void set_peer_asked_close(int flag) { peer_asked_close = flag; }

    // Queues "GET path HTTP/1.1" with Host, a zero Content-Length, identity
    // encoding and, when asked or for an HTTP/1.0 peer, "Connection: close".
    // A null or empty path is "/"; path bytes outside "!".."~" are sent as
    // %xx. Returns 1 when queued; 0 when the engine failed, a request with
    // "Connection: close" was already sent, or the request does not fit in
    // 5999 characters (nothing is queued then).
    int start_http_GET(const char *host, const char *path);
    // Moves up to size bytes of queued output into buffer; the count, 0 when
    // none is waiting, -1 for a failed engine or a size of 0 or less.
    int get_output_data(void *buffer, int size);
    // Consumes count received bytes. 1 all consumed and more expected; 0 all
    // consumed and the connection-close callback has been called (now or
    // before); -1 failure (also for a count below 1 and after any earlier
    // failure).
    int process_input_data(const void *bytes, int count);

    int failed() const { return failed_flag; }
    int status_code() const { return status; }
    const char *reason() const { return reason_text; }
    int version_code() const { return version; }
    // Content-Length of the current response, -1 when none was received.
    int content_length() const { return content_length_value; }
    const char *content_type() const { return content_type_text; }
    int chunked() const { return chunked_in; }
    int64_t body_received() const { return body_in_received; }

    // 10 for "HTTP/1.0", 11 for "HTTP/1.1", 0 for a version below 1, 20 for
    // anything else; text not starting with "HTTP/" logs a warning.
    static int try_extract_http_version_number(const char *text);

private:
    int process_input_step(const unsigned char *bytes, int count);
    int step_headers(const unsigned char *bytes, int count);
    int step_body(const unsigned char *bytes, int count);
    int step_chunked(const unsigned char *bytes, int count);
    int assemble_line(const unsigned char *bytes, int count);
    int swallow_line_end_partner(const unsigned char *bytes, int count);
    int end_of_headers();
    int complete_message();
    int deliver(const unsigned char *bytes, int count);
    int message_has_body() const;
    int body_by_transfer_coding() const;
    int header_line_parse(const char *text);
    int parse_header(const char *text);
    int parse_status_line(const char *text);
    int parse_chunk_size(const char *text);
    void clear_line() { line_length = 0; line[0] = '\0'; line_complete = 0; }
    int fail() { failed_flag = 1; return -1; }

    enum : int { chunk_size_line = 1, chunk_data = 2, chunk_data_end = 3 };

    int failed_flag;
    int close_requested;
    int peer_asked_close = 0;
    int close_signalled;          // the connection-close callback has run
    int chunked_in;
    int chunk_state;
    int chunk_remaining;
    int in_body;
    int64_t body_in_received;
    char line[line_capacity];
    int line_length;
    int line_complete;
    int previous_byte;            // CR or LF that ended the last line and may pair, else 0
    char version_text[32];
    int version;
    char transfer_encoding[256];
    char content_type_text[64];
    int status;
    char reason_text[256];
    int content_length_value;
    int message_in_progress;
    void *user_data = nullptr;
    const xirr_http_callbacks *callbacks = nullptr;
    xirr_socket_data_queue output;
};
