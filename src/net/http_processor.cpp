/*
 * Speaks the client side of HTTP/1.x over a byte stream that the caller moves to and from the
 * connection. start_http_GET queues a request in output, which get_output_data drains.
 * process_input_data feeds received bytes to process_input_step, which parses headers line by
 * line, then the body by Content-Length, until the connection closes, or in chunks. It reports
 * through callbacks: message_received after the headers, content_data_received for body bytes,
 * message_complete at the end, connection_close when close was asked. State persists between
 * blocks (partial line, previous_byte, chunk position), so any block boundary is allowed, and
 * reset_processor returns everything to the start.
 */
#include "net/http_processor.h"

#include "foundation/bounded_text.h"
#include "foundation/debug_log.h"
#include "foundation/text_utils.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace {

// Builds the text only when the log class is on, so disabled logging costs no string work.
void log_with_line(const char *message, const char *line, const char *tail, unsigned class_mask)
{
    if (!xirr_debug_class_enabled(class_mask))
        return;
    xirr_bounded_text text;
    text.append(message);
    text.append(line);
    text.append(tail);
    xirr_debug_log(text.c_str(), class_mask);
}

// Copies value into field of size bytes (cut), turning "," and ";" into blanks.
void copy_as_words(char *field, size_t size, const char *value)
{
    // The loop stops at size-1 bytes so the terminator always fits: "chunked,gzip" becomes
    // "chunked gzip". size must be at least 1.
    size_t i = 0;
    for (; value[i] && i + 1 < size; ++i)
        field[i] = (value[i] == ',' || value[i] == ';') ? ' ' : value[i];
    field[i] = '\0';
}

int has_word(const char *words, const char *word)
{
    // Walks the words with next_arg after skipping leading blanks; 1 as soon as one of them
    // matches word with word_equals, 0 for null, empty or no match.
    for (const char *w = words; w && *w; w = next_arg(w)) {
        while (*w == ' ' || *w == '\t')
            ++w;
        if (*w && word_equals(w, word))
            return 1;
    }
    return 0;
}

}  // namespace

void xirr_http_data_processor_oline::reset_processor()
{
    failed_flag = 0;
    close_requested = 0;
    peer_asked_close = 0;
    close_signalled = 0;
    chunked_in = 0;
    chunk_state = chunk_size_line;
    chunk_remaining = 0;
    in_body = 0;
    body_in_received = 0;
    clear_line();
    previous_byte = 0;
    version_text[0] = '\0';
    // 20 marks a version not recognized; it counts as newer than 1.1 in the tests below, since it
    // is not below 11 and is above 10.
    version = 20;
    transfer_encoding[0] = '\0';
    content_type_text[0] = '\0';
    status = 0;
    reason_text[0] = '\0';
    // -1 means the length is unknown; 0 and above are a Content-Length that was read.
    content_length_value = -1;
    message_in_progress = 0;
    output.clear_queue();
}

int xirr_http_data_processor_oline::try_extract_http_version_number(const char *text)
{
    if (!text || strncasecmp(text, "HTTP/", 5) != 0) {
        log_with_line("Warning in xirr_http_data_processor_oline::try_extract_http_version_number(), "
                      "got bad http version '", text, "'.", XIRR_LOG_MALFORMED);
        // The same 20 as an unread version, so a bad version line neither forces Connection: close
        // nor turns off transfer codings.
        return 20;
    }
    const char *number = text + 5;
    if (word_equals(number, "1.0"))
        return 10;
    if (word_equals(number, "1.1"))
        return 11;
    double value = strtod(number, nullptr);
    // "HTTP/0.9" reads 0.9 and gives 0; "HTTP/2" or unreadable digits give 20.
    return (value > 0 && value < 1 - 1e-6) ? 0 : 20;
}

int xirr_http_data_processor_oline::start_http_GET(const char *host, const char *path)
{
    // After a request that asked to close, no further request is queued until complete_message
    // clears close_requested.
    if (failed_flag || close_requested)
        return 0;
    if (!path || !*path)
        path = "/";
    xirr_bounded_text request;
    request.append("GET ");
    for (const unsigned char *p = reinterpret_cast<const unsigned char *>(path); *p; ++p) {
        // Bytes outside '!' to '~' are percent-encoded in lower-case hex: a space becomes "%20",
        // byte 0xE9 becomes "%e9".
        if (*p < '!' || *p > '~')
            request.appendf("%%%02x", *p);
        else
            request.append_char(static_cast<char>(*p));
    }
    request.append(" HTTP/1.1\r\nHost: ");
    request.append(host ? host : "(null)");
    request.append("\r\nContent-Length: 0\r\nAccept-Encoding: identity\r\n");
    // Close is asked when the last response's peer asked for it or the last version read was 1.0
    // or older; the default 20 keeps the connection.
    int wants_close = peer_asked_close || version < 11;
    if (wants_close)
        request.append("Connection: close\r\n");
    request.append("\r\n");
    // A cut request would lose its Host line and its end; send none instead.
    if (request.full()) {
        xirr_debug_log("Error in xirr_http_data_processor_oline::start_http_GET(), request too long, refused.",
                       XIRR_LOG_BAD_ARGUMENT);
        return 0;
    }
    if (output.add_data(request.c_str(), static_cast<int>(request.length)) != static_cast<int>(request.length)) {
        // A partial add leaves a broken request in the queue; clearing it also drops any requests
        // queued earlier.
        output.clear_queue();
        return 0;
    }
    // Set only once the request is queued, so a refused request leaves later requests possible.
    if (wants_close)
        close_requested = 1;
    return 1;
}

int xirr_http_data_processor_oline::get_output_data(void *buffer, int size)
{
    if (size <= 0 || failed_flag)
        return -1;
    // -1 on a non-positive size or after a failure; otherwise whatever output.read_block returns
    // for buffer.
    return output.read_block(buffer, size);
}

int xirr_http_data_processor_oline::process_input_data(const void *bytes, int count)
{
    if (count < 1 || failed_flag)
        return -1;
    const unsigned char *data = static_cast<const unsigned char *>(bytes);
    int consumed = 0;
    // Each step consumes at least one byte or fails, so the loop ends after count bytes or at the
    // first negative step.
    while (consumed < count) {
        int step = process_input_step(data + consumed, count - consumed);
        if (step < 0)
            return -1;
        consumed += step;
    }
    // 0 once a close was signalled, in this block or an earlier one, since close_signalled stays
    // set until reset_processor.
    return close_signalled ? 0 : 1;
}

int xirr_http_data_processor_oline::process_input_step(const unsigned char *bytes, int count)
{
    if (failed_flag || count < 1)
        return -1;
    if (!in_body)
        return step_headers(bytes, count);
    return chunked_in ? step_chunked(bytes, count) : step_body(bytes, count);
}

// Appends bytes to the line until a line end. The CR or LF that ends a line
// is remembered so that its partner (LF after CR, CR after LF) is skipped
// when it arrives, in this block or the next.
int xirr_http_data_processor_oline::assemble_line(const unsigned char *bytes, int count)
{
    // This is the byte that pairs with the last line end, counted as used without touching line.
    if (swallow_line_end_partner(bytes, count))
        return 1;
    int i = 0;
    while (i < count) {
        unsigned char byte = bytes[i++];
        if (byte == '\r' || byte == '\n') {
            previous_byte = byte;
            line_complete = 1;
            break;
        }
        // Bytes past line_capacity - 1 are consumed but dropped, so an overlong line is cut, not
        // split.
        if (line_length < line_capacity - 1)
            line[line_length++] = static_cast<char>(byte);
    }
    line[line_length] = '\0';
    // The count includes the CR or LF: for "ab\r\ncd" the first call returns 3 with line "ab", and
    // the next call swallows the "\n" alone.
    return i;
}

// 1 when the first byte pairs with the CR or LF that ended the last line
// (LF after CR, CR after LF), which may come in the next block; such a byte
// belongs to that line end, also before body or chunk data.
int xirr_http_data_processor_oline::swallow_line_end_partner(const unsigned char *bytes, int count)
{
    // previous_byte is cleared on every call, so only the very next byte can pair: "\r\r" is two
    // line ends, an empty line after a line.
    int partner = count > 0 && previous_byte && bytes[0] == (previous_byte == '\r' ? '\n' : '\r');
    previous_byte = 0;
    return partner;
}

int xirr_http_data_processor_oline::step_headers(const unsigned char *bytes, int count)
{
    int used = assemble_line(bytes, count);
    if (!line_complete)
        return used;
    int result = 0;
    if (line_length > 0) {
        result = header_line_parse(line);
    } else if (message_in_progress) {
        result = end_of_headers();
    }
    clear_line();
    // 2, a bad header that is ignored, carries on like 0.
    if (result == 1 || result < 0)
        return fail();
    return used;
}

int xirr_http_data_processor_oline::end_of_headers()
{
    // Status stays 0 when the first line did not start with "HTTP/" or its status line failed, so
    // such a message fails here.
    if (status == 0) {
        xirr_debug_log("Warning in xirr_http_data_processor_oline::process_input_step(), "
                       "message without a status line.", XIRR_LOG_PROTOCOL);
        return -1;
    }
    if (message_has_body()) {
        in_body = 1;
        body_in_received = 0;
        chunk_state = chunk_size_line;
        // A transfer coding other than chunked leaves the length unknown:
        // the body runs until the connection closes.
        if (body_by_transfer_coding() && !chunked_in)
            content_length_value = -1;
    }
    // message_received must return nonzero; a missing callback table or a refusal fails the
    // stream.
    if (!callbacks || !callbacks->message_received || !callbacks->message_received(this, user_data))
        return -1;
    // Without a body the message completes at once, before the next response's bytes.
    return in_body ? 0 : complete_message();
}

int xirr_http_data_processor_oline::complete_message()
{
    in_body = 0;
    // Cleared before the callback, so an empty line after a completed message is skipped by
    // step_headers.
    message_in_progress = 0;
    if (!callbacks || !callbacks->message_complete || !callbacks->message_complete(this, user_data))
        return -1;
    // A 1xx response is interim, so its end does not close; close_requested stays for the final
    // response.
    if (close_requested && !(status >= 100 && status <= 199)) {
        if (callbacks->connection_close)
            callbacks->connection_close(this, user_data);
        close_requested = 0;
        peer_asked_close = 0;
        close_signalled = 1;
    }
    return 0;
}

int xirr_http_data_processor_oline::deliver(const unsigned char *bytes, int count)
{
    if (!callbacks || !callbacks->content_data_received
        || !callbacks->content_data_received(this, user_data, bytes, count))
        return -1;
    // Counted only after the callback accepted the bytes, so step_body's length test sees
    // delivered bytes only.
    body_in_received += count;
    return 0;
}

int xirr_http_data_processor_oline::step_body(const unsigned char *bytes, int count)
{
    // Skips the LF of a CRLF that ended the headers when the CR came last in the previous block.
    if (swallow_line_end_partner(bytes, count))
        return 1;
    int n = count;
    // With Content-Length 10, 7 already delivered and a block of 5, n becomes 3; the 2 bytes left
    // are parsed as the next message's headers.
    if (content_length_value >= 0 && body_in_received + n > content_length_value)
        n = static_cast<int>(content_length_value - body_in_received);
    if (deliver(bytes, n) < 0)
        return fail();
    // With an unknown length (-1) the body never completes here; it runs until the connection
    // closes.
    if (content_length_value >= 0 && body_in_received >= content_length_value && complete_message() < 0)
        return fail();
    return n;
}

int xirr_http_data_processor_oline::step_chunked(const unsigned char *bytes, int count)
{
    if (chunk_state == chunk_data) {
        // The size line "5\r\n" is consumed up to the CR, so the LF arrives here first and must
        // not count as data.
        if (swallow_line_end_partner(bytes, count))
            return 1;
        // Never past the current chunk, so the bytes after it reach the data-end check in the next
        // step.
        int n = count < chunk_remaining ? count : chunk_remaining;
        if (deliver(bytes, n) < 0)
            return fail();
        chunk_remaining -= n;
        if (chunk_remaining == 0)
            chunk_state = chunk_data_end;
        return n;
    }
    int used = assemble_line(bytes, count);
    if (!line_complete)
        return used;
    int result = 0;
    // After the data, "5\r\nhello\r\n" needs an empty line; any text there fails the stream.
    if (chunk_state == chunk_data_end) {
        if (line_length != 0) {
            log_with_line("Warning in xirr_http_data_processor_oline::process_input_step(), "
                          "chunk data not followed by a line end, line: ", line, "", XIRR_LOG_MALFORMED);
            result = -1;
        }
        chunk_state = chunk_size_line;
    } else {
        int size = parse_chunk_size(line);
        if (size < 0) {
            result = -1;
        } else if (size > 0) {
            chunk_remaining = size;
            chunk_state = chunk_data;
        } else {
            // The last chunk; its final empty line is read as the leading
            // empty line of a next message and ignored.
            chunk_state = chunk_data;
            result = complete_message();
        }
    }
    clear_line();
    return result < 0 ? fail() : used;
}

// The chunk size, or -1 for an empty or unreadable line or a size that does
// not fit an int. Extensions after the digits are ignored.
int xirr_http_data_processor_oline::parse_chunk_size(const char *text)
{
    uint64_t value = 0;
    int digits = 0;
    // Reads hex digits until the first non-digit, so "1a;name=value" gives 26 with the extension
    // skipped.
    while (hex_digit_value(static_cast<unsigned char>(text[digits])) >= 0) {
        // More than max_chunk_digits digits turns into a failure by leaving digits at 0.
        if (digits == max_chunk_digits) {
            digits = 0;
            break;
        }
        value = value * 16 + hex_digit_value(static_cast<unsigned char>(text[digits]));
        // Stops as soon as the value passes INT_MAX, before the next multiply could grow it
        // further.
        if (value > INT_MAX)
            break;
        ++digits;
    }
    if (digits == 0 || value > INT_MAX) {
        log_with_line("Warning in xirr_http_data_processor_oline::process_input_step(), "
                      "bad chunk size line: ", text, "", XIRR_LOG_MALFORMED);
        return -1;
    }
    return static_cast<int>(value);
}

int xirr_http_data_processor_oline::body_by_transfer_coding() const
{
    // Only after 1.0, so a 1.0 response is read by length or until close whatever its
    // Transfer-Encoding says; "identity" anywhere in it also turns the coding off.
    return version > 10 && transfer_encoding[0] && !has_word(transfer_encoding, "identity");
}

int xirr_http_data_processor_oline::message_has_body() const
{
    if ((status >= 100 && status <= 199) || status == 204 || status == 304)
        return 0;
    if (body_by_transfer_coding())
        return 1;
    // Content-Length 0 means no body; an unknown length (-1) means a body read until close.
    return content_length_value > 0 || content_length_value < 0;
}

// 0 accepted, 1 fatal, 2 a bad header that is ignored.
int xirr_http_data_processor_oline::header_line_parse(const char *text)
{
    // The first line of each message resets every per-message field before anything is parsed.
    if (!message_in_progress) {
        chunked_in = 0;
        chunk_state = chunk_size_line;
        version = 20;
        version_text[0] = '\0';
        transfer_encoding[0] = '\0';
        content_type_text[0] = '\0';
        reason_text[0] = '\0';
        content_length_value = -1;
        status = 0;
        message_in_progress = 1;
        if (strncasecmp(text, "HTTP/", 5) != 0)
            return 0;
        if (!parse_status_line(text)) {
            log_with_line("Warning in xirr_http_data_processor_oline::header_line_parse(), "
                          "failed to parse response line '", text, "'.", XIRR_LOG_MALFORMED);
            // A malformed status line is fatal, unlike a bad header later.
            return 1;
        }
        return 0;
    }
    return parse_header(text);
}

int xirr_http_data_processor_oline::parse_header(const char *text)
{
    const char *colon = strchr(text, ':');
    // A line without a colon is ignored, not failed.
    if (!colon)
        return 0;
    size_t name_length = static_cast<size_t>(colon - text);
    const char *value = colon + 1;
    while (*value == ' ' || *value == '\t')
        ++value;
    auto is = [&](const char *name) {
        // Names match case-insensitively and by full length, so "Content-Lengthx" matches nothing.
        return strlen(name) == name_length && strncasecmp(text, name, name_length) == 0;
    };
    static const char *const prefix = "Warning in xirr_http_data_processor_oline::header_line_parse(), ";
    if (is("Content-Length")) {
        int length = -1;
        // Empty, negative, unreadable or a leading '-' is fatal; a repeated Content-Length keeps
        // the last value.
        if (!*value || *value == '-' || !parse_int_text(value, &length) || length < 0) {
            log_with_line(prefix, "got bad content length, line: ", text, XIRR_LOG_MALFORMED);
            return 1;
        }
        // An unknown transfer coding later clears this again in end_of_headers.
        content_length_value = length;
    } else if (is("Content-Type")) {
        if (!*value) {
            log_with_line(prefix, "got bad content type line: ", text, XIRR_LOG_MALFORMED);
            return 2;
        }
        snprintf(content_type_text, sizeof content_type_text, "%s", value);
    } else if (is("Connection")) {
        if (!*value) {
            log_with_line(prefix, "got bad Connection: line: ", text, XIRR_LOG_MALFORMED);
            return 2;
        }
        char words[256];
        // The value is cut to 255 bytes and split into words at commas, semicolons and blanks.
        copy_as_words(words, sizeof words, value);
        for (const char *w = words; w && *w; w = next_arg(w)) {
            while (*w == ' ' || *w == '\t')
                ++w;
            if (!*w)
                break;
            // "close" from the server sets close_requested, which complete_message answers with
            // connection_close; "te" and "keep-alive" pass silently, other words are logged but
            // accepted.
            if (word_equals(w, "close"))
                close_requested = 1;
            else if (!word_equals(w, "te") && !word_equals(w, "keep-alive"))
                log_with_line(prefix, "got questionable Connection: line: ", text, XIRR_LOG_PROTOCOL);
        }
    } else if (is("Transfer-Encoding")) {
        if (!*value) {
            log_with_line(prefix, "got bad transfer encoding line: ", text, XIRR_LOG_MALFORMED);
            return 2;
        }
        copy_as_words(transfer_encoding, sizeof transfer_encoding, value);
        // Chunked anywhere among the codings switches to chunked reading; the others only count
        // for body_by_transfer_coding.
        if (has_word(transfer_encoding, "chunked")) {
            chunked_in = 1;
            chunk_state = chunk_size_line;
        }
    }
    return 0;
}

int xirr_http_data_processor_oline::parse_status_line(const char *text)
{
    size_t version_length = strcspn(text, " \t");
    // The version is the first word, cut to fit version_text: "HTTP/1.1 404 Not Found" gives
    // "HTTP/1.1" and version 11.
    snprintf(version_text, sizeof version_text, "%.*s",
             static_cast<int>(version_length < sizeof version_text ? version_length : sizeof version_text - 1),
             text);
    version = try_extract_http_version_number(version_text);
    const char *code = next_arg(text);
    int value = 0;
    // The second word must read as a positive number, else the line fails.
    if (!code || !parse_int_text(code, &value) || value <= 0)
        return 0;
    const char *phrase = next_arg(code);
    if (!phrase)
        return 0;
    while (*phrase == ' ' || *phrase == '\t')
        ++phrase;
    // A reason phrase is required: "HTTP/1.1 200" with nothing after the code fails the whole
    // line.
    if (!*phrase)
        return 0;
    // Status is set only once every part has passed, so a failed line leaves it 0.
    status = value;
    snprintf(reason_text, sizeof reason_text, "%s", phrase);
    return 1;
}
