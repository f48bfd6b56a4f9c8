/*
 * Fetches one URL path over a fresh TCP connection, handing each received block to the HTTP
 * engine, whose four callbacks filter the status, route the body into a file or to the data
 * callback, and mark the response complete. set_connection must run first, since download()
 * connects to the address resolved there and passes its own host only to start_http_GET.
 * run_download resets per-download state, runs send_request and then receive_response, and always
 * closes the file, engine and socket. transfer_complete decides success from flags the callbacks
 * set; read_failed handles a broken read.
 */
#include "updater/http_downloader.h"

#include "foundation/bounded_text.h"
#include "foundation/debug_log.h"
#include "foundation/text_utils.h"
#include "net/address_lookup.h"

#include <cinttypes>
#include <cstdio>
#include <unistd.h>

const xirr_http_callbacks xirr_http_downloader::engine_callbacks = {
    callback_message_received,
    callback_content_data_received,
    callback_message_complete,
    callback_connection_close,
};

namespace {

// Does nothing unless class_mask is enabled, so the text is built only when it will be logged.
void log_path(const char *message, const char *path, const char *tail, unsigned class_mask)
{
    if (!xirr_debug_class_enabled(class_mask))
        return;
    xirr_bounded_text text;
    text.append(message);
    text.append(path);
    text.append(tail);
    xirr_debug_log(text.c_str(), class_mask);
}

}  // namespace

// close_output runs first so a download cut short still flushes and closes its file.
xirr_http_downloader::~xirr_http_downloader()
{
    close_output();
    engine.release_processor();
}

int xirr_http_downloader::set_connection(const char *host, int port_number, int tls)
{
    if (!host) {
        xirr_debug_log("Error in xirr_http_downloader::set_connection(), NULL host name.", XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    use_tls = tls;
    port = port_number;
    // Only the address is stored here; every later download connects to it, whatever host string
    // download() is given.
    return xirr_lookup_address(host, &server_address);
}

int xirr_http_downloader::download(const char *host, const char *url_path, const char *destination)
{
    const char *error = nullptr;
    // A set data callback blocks the file form, because callback_message_received and
    // callback_content_data_received favour data over the file whenever it is set.
    if (!host)
        error = "Error in xirr_http_downloader::download(), NULL host.";
    else if (!url_path)
        error = "Error in xirr_http_downloader::download(), NULL path.";
    else if (!destination)
        error = "Error in xirr_http_downloader::download(), NULL destination file name.";
    else if (data)
        error = "Error in xirr_http_downloader::download(), attempt to do file based download after setting "
                "data callback.";
    if (error) {
        xirr_debug_log(error, XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    // A destination too long for destination_path fails at once, and the buffer is left empty.
    if (!safe_strcpy(destination_path, destination, sizeof destination_path)) {
        destination_path[0] = '\0';
        return 0;
    }
    int result = run_download(host, url_path);
    // Cleared after every run, so a later callback-form download is not taken for a file download.
    destination_path[0] = '\0';
    return result;
}

int xirr_http_downloader::download(const char *host, const char *url_path)
{
    // After a file-form download destination_path is always empty, so in practice this form needs
    // the data callback.
    if (!data && !destination_path[0]) {
        xirr_debug_log("Error in xirr_http_downloader::download(), NULL destination file name and NULL download "
                       "data callback.", XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    if (!host || !url_path) {
        xirr_debug_log(!host ? "Error in xirr_http_downloader::download(), NULL host."
                             : "Error in xirr_http_downloader::download(), NULL path.", XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    return run_download(host, url_path);
}

int xirr_http_downloader::run_download(const char *host, const char *url_path)
{
    // Drops any connection left over, then sets TLS for this download only.
    socket.close();
    if (use_tls)
        socket.enable_ssl();
    else
        socket.disable_ssl();
    // Reset before connecting, so received_bytes() and expected_bytes() show 0 and -1 after a
    // failed connect, not the last download's values.
    received = 0;
    expected_size = -1;
    headers_accepted = 0;
    message_done = 0;
    if (socket.timed_connect(server_address, port, io_timeout_ms) != 1) {
        xirr_debug_log("Error in xirr_http_downloader::download(), connect failed.", XIRR_LOG_PROTOCOL);
        socket.close();
        return 0;
    }
    engine.reset_processor();
    engine.set_callbacks(&engine_callbacks, this);
    engine.set_peer_asked_close(1);
    int result = 0;
    if (!engine.start_http_GET(host, url_path))
        xirr_debug_log("Error in xirr_http_downloader::download(), unable to start HTTP GET?", XIRR_LOG_OP_FAILED);
    else if (send_request())
        result = receive_response();
    // This cleanup runs on every path once connected; if a callback already closed the file,
    // close_output returns 1 and does nothing.
    close_output();
    engine.release_processor();
    socket.close();
    return result;
}

int xirr_http_downloader::send_request()
{
    unsigned char block[block_size];
    while (socket.get_state() == xirr_tcp_socket::connected) {
        // The engine hands out the request in pieces of at most block_size; 0 means all is sent
        // (success) and a negative value means failure.
        int length = engine.get_output_data(block, sizeof block);
        if (length <= 0)
            return length == 0;
        int sent = 0;
        // timed_write may write only part of the block, so the rest is sent in further writes.
        while (sent < length) {
            int written = socket.timed_write(block + sent, length - sent, io_timeout_ms);
            if (written < 0) {
                xirr_debug_log("Error in xirr_http_downloader::download(), blocking write failed.",
                               XIRR_LOG_OP_FAILED);
                return 0;
            }
            sent += written;
        }
    }
    // The socket left the connected state before the whole request went out.
    return 0;
}

int xirr_http_downloader::receive_response()
{
    unsigned char block[block_size];
    int idle_ms = 0;
    while (socket.get_state() != xirr_tcp_socket::unconnected) {
        int count = socket.timed_read(block, sizeof block, io_timeout_ms);
        if (count == 0) {
            // A read returning 0 waited io_timeout_ms with no data. Silence adds up across waits:
            // with the 5000 ms wait and the default 60000 ms limit, the twelfth empty wait in a
            // row ends the download. Any data resets the count.
            idle_ms += io_timeout_ms;
            if (idle_limit_ms > 0 && idle_ms >= idle_limit_ms) {
                xirr_debug_log("Error in xirr_http_downloader::download(), server silent too long, giving up.",
                               XIRR_LOG_PROTOCOL);
                return 0;
            }
            continue;
        }
        idle_ms = 0;
        if (count < 0)
            return socket.read_error() == 0 ? transfer_complete() : read_failed();
        int state = engine.process_input_data(block, count);
        if (state < 0) {
            xirr_debug_log("Error in xirr_http_downloader::download(), http data fetch failed.", XIRR_LOG_OP_FAILED);
            return 0;
        }
        // The engine reports 0 when it will take no more input, so the result depends only on what
        // arrived.
        if (state == 0)
            return transfer_complete();
    }
    // The loop also ends when callback_connection_close closes the socket.
    return transfer_complete();
}

// Whether what arrived is the whole response.
int xirr_http_downloader::transfer_complete() const
{
    // Without a length and without chunking, the body ends only when the connection closes, so
    // having accepted headers is enough; with a length or chunks the engine must have completed
    // the message.
    if (message_done || (headers_accepted && expected_size < 0 && !engine.chunked()))
        return 1;
    if (xirr_debug_level > 0)
        xirr_debug_printf("Error in xirr_http_downloader::download(), connection ended after %" PRId64
                          " of %" PRId64 " bytes.\n", received, expected_size);
    return 0;
}

int xirr_http_downloader::read_failed()
{
    // Compares the byte count with Content-Length; when the response had no length, expected_size
    // is -1 and this is 0.
    int whole = received == expected_size;
    // Always returns 0. With a progress callback set it only logs; without one, a whole file is
    // kept and a partial file-form download is closed and deleted.
    if (progress) {
        xirr_debug_log(whole ? "Error in xirr_http_downloader::download(), blocking read failed but all data received."
                             : "Error in xirr_http_downloader::download(), blocking read failed, not all bytes read.",
                       XIRR_LOG_OP_FAILED);
    } else if (whole) {
        xirr_debug_log("Error in xirr_http_downloader::download(), blocking read failed but file seems ok.  "
                       "Keeping file.", XIRR_LOG_OP_FAILED);
    } else {
        xirr_debug_log("Error in xirr_http_downloader::download(), blocking read failed, unknown file state.  "
                       "Deleting file.", XIRR_LOG_OP_FAILED);
        if (destination_path[0]) {
            close_output();
            unlink(destination_path);
        }
    }
    return 0;
}

int xirr_http_downloader::close_output()
{
    // No file open counts as success, so the callback form and repeated calls pass.
    if (!output_file)
        return 1;
    int closed = fclose(output_file) == 0;
    output_file = nullptr;
    return closed;
}

int xirr_http_downloader::callback_message_received(xirr_http_data_processor_oline *engine, void *user)
{
    auto *self = static_cast<xirr_http_downloader *>(user);
    int status = engine->status_code();
    // An interim response (100 Continue, 103 Early Hints) precedes the real one.
    if (status >= 100 && status <= 199)
        return 1;
    // Each final response starts the byte count over and takes its own Content-Length.
    self->received = 0;
    self->expected_size = engine->content_length();
    if (self->destination_path[0] && !self->data) {
        if (status != 200) {
            log_path("Warning in xirr_http_downloader::callback_message_received(), download failed for file '",
                     self->destination_path, "'.  Aborting download.", XIRR_LOG_OP_FAILED);
            return 0;
        }
        self->close_output();
        // The file is created or truncated only after a 200 arrives, so an error status leaves an
        // existing destination as it was.
        self->output_file = fopen(self->destination_path, "wb");
        if (!self->output_file) {
            log_path("Warning in xirr_http_downloader::callback_message_received(), unable to open output file '",
                     self->destination_path, "'.  Aborting download.", XIRR_LOG_OP_FAILED);
            return 0;
        }
    } else if (self->data) {
        if (status != 200) {
            xirr_debug_log("Warning in xirr_http_downloader::callback_message_received(), download failed in "
                           "callback mode.", XIRR_LOG_OP_FAILED);
            return 0;
        }
    } else {
        xirr_debug_log("Error in xirr_http_downloader::callback_message_received(), NULL destination file name "
                       "and NULL download data callback.", XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    // Set only for an accepted 200; transfer_complete and callback_message_complete depend on it.
    self->headers_accepted = 1;
    return 1;
}

int xirr_http_downloader::callback_content_data_received(xirr_http_data_processor_oline *, void *user,
                                                         const unsigned char *bytes, int count)
{
    auto *self = static_cast<xirr_http_downloader *>(user);
    if (count <= 0)
        return 0;
    // Reports 0 of expected once, before the first body bytes are stored.
    if (self->received == 0 && self->progress)
        self->progress(self->user_data, 0, self->expected_size);
    if (self->data) {
        // A data callback returning 0 stops the download through the engine.
        if (!self->data(self->user_data, bytes, count))
            return 0;
    } else if (!self->output_file
               || fwrite(bytes, 1, static_cast<size_t>(count), self->output_file) != static_cast<size_t>(count)) {
        xirr_debug_log(self->destination_path[0]
                           ? "Warning in xirr_http_downloader::callback_content_data_received(), unable to write all "
                             "data to disk.  Bailing."
                           : "Warning in xirr_http_downloader::callback_content_data_received(), attempt to download "
                             "data via callback, only no callback set.",
                       XIRR_LOG_OP_FAILED);
        return 0;
    }
    self->received += count;
    if (self->progress)
        self->progress(self->user_data, self->received, self->expected_size);
    return 1;
}

// An interim 1xx completing is ignored, like in callback_message_received.
int xirr_http_downloader::callback_message_complete(xirr_http_data_processor_oline *engine, void *user)
{
    auto *self = static_cast<xirr_http_downloader *>(user);
    int status = engine->status_code();
    if (status >= 100 && status <= 199)
        return 1;
    // fclose writes out buffered data, so a failure here can mean the end of the body never
    // reached disk.
    if (!self->close_output()) {
        xirr_debug_log("Warning in xirr_http_downloader::callback_content_data_received(), unable to write all "
                       "data to disk.  Bailing.", XIRR_LOG_OP_FAILED);
        return 0;
    }
    // A completed response whose headers were rejected does not count as done.
    self->message_done = self->headers_accepted;
    return 1;
}

void xirr_http_downloader::callback_connection_close(xirr_http_data_processor_oline *, void *user)
{
    // Closing the socket moves it out of the connected state, which ends the receive_response
    // loop.
    static_cast<xirr_http_downloader *>(user)->socket.close();
}
