// The HTTP engine fed from tables of responses: whole, byte by byte and
// split in two at every offset, each way giving the same events.

#include "foundation/debug_log.h"
#include "net/http_processor.h"
#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Records the callbacks as text: "R<status>" headers, "C" complete, "X" close.
struct recorder {
    // One token and a space per callback, in order, so a 100 interim reply followed by a 200 with
    // a close reads "R100 C R200 C X ".
    std::string events;
    std::string body;
    // When nonzero, received returns 0, which makes process_input_data return -1, as the refusal
    // test checks.
    int refuse_headers = 0;

    // Each static callback gets the recorder back through the user pointer registered with
    // set_callbacks.
    static int received(xirr_http_data_processor_oline *engine, void *user)
    {
        auto *self = static_cast<recorder *>(user);
        self->events += "R" + std::to_string(engine->status_code()) + " ";
        return !self->refuse_headers;
    }
    // Appends exactly count bytes and returns 1 so that delivery goes on.
    static int content(xirr_http_data_processor_oline *, void *user, const unsigned char *data, int count)
    {
        static_cast<recorder *>(user)->body.append(reinterpret_cast<const char *>(data), count);
        return 1;
    }
    static int complete(xirr_http_data_processor_oline *, void *user)
    {
        static_cast<recorder *>(user)->events += "C ";
        return 1;
    }
    static void close(xirr_http_data_processor_oline *, void *user) { static_cast<recorder *>(user)->events += "X "; }
};

// Positional order of the table: headers received, content, complete, close.
const xirr_http_callbacks recorder_callbacks = {recorder::received, recorder::content, recorder::complete,
                                                recorder::close};

struct outcome {
    std::string events;
    std::string body;
    int result;     // last result of process_input_data, -1 once any failed
    bool operator==(const outcome &o) const { return events == o.events && body == o.body && result == o.result; }
};

// Lets gtest print both outcomes when a comparison fails.
std::ostream &operator<<(std::ostream &out, const outcome &o)
{
    return out << "{events '" << o.events << "', body '" << o.body << "', result " << o.result << "}";
}

// Feeds input in the pieces that begin at the given offsets.
outcome feed(const std::string &input, const std::vector<size_t> &cuts)
{
    xirr_http_data_processor_oline engine;
    recorder record;
    engine.set_callbacks(&recorder_callbacks, &record);
    // With the close request set, the tables expect X after each C; without it, as in
    // StatusLineParts, no X appears.
    engine.set_peer_asked_close(1);
    EXPECT_EQ(engine.start_http_GET("h", "/x"), 1);
    int result = 1;
    // Stops at the first negative result, so no piece is fed after a failure; empty pieces are
    // skipped. With 10 bytes and cuts {0, 4}, the pieces are bytes 0 to 3 and 4 to 9.
    for (size_t i = 0; i < cuts.size() && result >= 0; ++i) {
        size_t end = i + 1 < cuts.size() ? cuts[i + 1] : input.size();
        if (end > cuts[i])
            result = engine.process_input_data(input.data() + cuts[i], static_cast<int>(end - cuts[i]));
    }
    // As the close-delimited cases show, releasing while a body waits for the connection's end
    // adds neither C nor X.
    engine.release_processor();
    return {record.events, record.body, result};
}

struct response_case {
    const char *name;
    std::string input;
    outcome expected;
};

// Every case is fed whole, then byte by byte, then split at every offset.
void check_all_splits(const response_case &c)
{
    SCOPED_TRACE(c.name);
    // One piece, then one piece per byte, then a two-piece split at each inner offset: for an
    // n-byte input, n + 1 feeds, all expected to give the same outcome.
    EXPECT_EQ(feed(c.input, {0}), c.expected) << "whole";
    std::vector<size_t> bytes;
    for (size_t i = 0; i < c.input.size(); ++i)
        bytes.push_back(i);
    EXPECT_EQ(feed(c.input, bytes), c.expected) << "byte by byte";
    for (size_t at = 1; at < c.input.size(); ++at)
        EXPECT_EQ(feed(c.input, {0, at}), c.expected) << "split at " << at;
}

TEST(HttpProcessor, ResponsesInEveryLineEndFormAndSplit)
{
    // Result 0 follows a message completed with the close request; 1 means the body still waits
    // for the close; -1 marks a failure, after which nothing more is fed.
    const response_case cases[] = {
        {"CR LF with length", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", {"R200 C X ", "hello", 0}},
        {"LF only", "HTTP/1.1 200 OK\nContent-Length: 5\n\nhello", {"R200 C X ", "hello", 0}},
        {"CR only", "HTTP/1.1 200 OK\rContent-Length: 5\r\rhello", {"R200 C X ", "hello", 0}},
        {"LF CR", "HTTP/1.1 200 OK\n\rContent-Length: 5\n\r\n\rhello", {"R200 C X ", "hello", 0}},
        {"mixed line ends", "HTTP/1.1 200 OK\r\nContent-Type: audio/ogg\nContent-Length: 3\r\n\nabc",
         {"R200 C X ", "abc", 0}},
        {"body with line ends inside", "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\na\r\nb\nc",
         {"R200 C X ", "a\r\nb\nc", 0}},
        {"header names in any case, no blank", "http/1.1 200 OK\r\ncontent-length:2\r\n\r\nhi",
         {"R200 C X ", "hi", 0}},
        {"leading empty lines ignored", "\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nz", {"R200 C X ", "z", 0}},
        {"chunked with extensions",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;name=v\r\nhello\r\n6 ; x\r\n world\r\n0\r\n\r\n",
         {"R200 C X ", "hello world", 0}},
        {"chunked, uppercase size, LF only",
         "HTTP/1.1 200 OK\nTransfer-Encoding: gzip, chunked\n\nA\n0123456789\n0\n\n", {"R200 C X ", "0123456789", 0}},
        {"chunk of five letters", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nabcde\r\n0\r\n\r\n",
         {"R200 C X ", "abcde", 0}},
        {"chunked wins over a length",
         "HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n",
         {"R200 C X ", "ok", 0}},
        {"other transfer coding: until the close, length ignored",
         "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nTransfer-Encoding: gzip\r\n\r\nzipped",
         {"R200 ", "zipped", 1}},
        {"close-delimited body", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nuntil the end\r\n",
         {"R200 ", "until the end\r\n", 1}},
        {"interim 100 then 200", "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok",
         {"R100 C R200 C X ", "ok", 0}},
        {"204 ignores its length", "HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n", {"R204 C X ", "", 0}},
        {"304 has no body", "HTTP/1.1 304 Not Modified\r\n\r\n", {"R304 C X ", "", 0}},
        {"zero length", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", {"R200 C X ", "", 0}},
        {"404 with body", "HTTP/1.0 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", {"R404 C X ", "gone", 0}},
        {"bytes past the length are a new message",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nokHTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\n!",
         {"R200 C X R200 C ", "ok!", 0}},
        // Failures: every one is fatal and sticky.
        {"status line without reason", "HTTP/1.1 200\r\n\r\n", {"", "", -1}},
        {"status code zero", "HTTP/1.1 0 Zero\r\n\r\n", {"", "", -1}},
        {"no status line", "garbage\r\nContent-Length: 1\r\n\r\nx", {"", "", -1}},
        {"negative length", "HTTP/1.1 200 OK\r\nContent-Length: -5\r\n\r\n", {"", "", -1}},
        {"letters as length", "HTTP/1.1 200 OK\r\nContent-Length: abc\r\n\r\n", {"", "", -1}},
        {"empty length", "HTTP/1.1 200 OK\r\nContent-Length:\r\n\r\n", {"", "", -1}},
        {"length beyond int", "HTTP/1.1 200 OK\r\nContent-Length: 4294967301\r\n\r\nx", {"", "", -1}},
        {"chunk size of letters", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nab\r\n",
         {"R200 ", "", -1}},
        {"empty chunk size", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n\r\n", {"R200 ", "", -1}},
        {"chunk size beyond int", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n100000001\r\nab",
         {"R200 ", "", -1}},
        {"twenty-one digit chunk size",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n000000000000000000001\r\nab", {"R200 ", "", -1}},
        {"chunk data too long", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabc\r\n0\r\n\r\n",
         {"R200 ", "ab", -1}},
    };
    // Swallows the warnings that the failing cases log.
    captured_log quiet;
    for (const response_case &c : cases)
        check_all_splits(c);
}

TEST(HttpProcessor, GetRequestTextEscapesThePathAndEndsWithClose)
{
    xirr_http_data_processor_oline engine;
    engine.set_peer_asked_close(1);
    // The space, byte 0x01 and byte 0xff are escaped as %20, %01 and %ff, while the trailing % is
    // left as it is.
    ASSERT_EQ(engine.start_http_GET("h", "/a b\x01\xff%"), 1);
    char out[256];
    int n = engine.get_output_data(out, sizeof out);
    ASSERT_GT(n, 0);
    EXPECT_EQ(std::string(out, n), "GET /a%20b%01%ff% HTTP/1.1\r\nHost: h\r\nContent-Length: 0\r\n"
                                   "Accept-Encoding: identity\r\nConnection: close\r\n\r\n");
    // Once the request is read, the next read gives 0; a zero-size buffer gives -1.
    EXPECT_EQ(engine.get_output_data(out, sizeof out), 0);
    EXPECT_EQ(engine.get_output_data(out, 0), -1);
    // A second request after one that asked to close is refused quietly.
    EXPECT_EQ(engine.start_http_GET("h", "/again"), 0);
    EXPECT_EQ(engine.get_output_data(out, sizeof out), 0);
}

TEST(HttpProcessor, RequestsWithoutPathOrCloseAndTooLong)
{
    xirr_http_data_processor_oline engine;
    // A null host is written as "(null)", an empty path becomes "/", and without the close request
    // there is no Connection line.
    ASSERT_EQ(engine.start_http_GET(nullptr, ""), 1);
    char out[256];
    int n = engine.get_output_data(out, sizeof out);
    EXPECT_EQ(std::string(out, n), "GET / HTTP/1.1\r\nHost: (null)\r\nContent-Length: 0\r\n"
                                   "Accept-Encoding: identity\r\n\r\n");

    // A request that would be cut (losing its Host line and its end) is refused.
    captured_log log;
    engine.reset_processor();
    // The 5981-byte path makes the request too long; it is refused with 0 and a log line instead
    // of being cut.
    std::string long_path = "/" + std::string(5980, 'a');
    EXPECT_EQ(engine.start_http_GET("host", long_path.c_str()), 0);
    EXPECT_EQ(engine.get_output_data(out, sizeof out), 0);
    EXPECT_NE(log.text().find("request too long"), std::string::npos);
}

TEST(HttpProcessor, StatusLineParts)
{
    xirr_http_data_processor_oline engine;
    recorder record;
    engine.set_callbacks(&recorder_callbacks, &record);
    const char response[] = "HTTP/1.0 200 All is well\r\nContent-Type: audio/ogg\r\nContent-Length: 0\r\n\r\n";
    // sizeof minus one leaves out the terminating NUL; without a close request a completed message
    // returns 1 and records no X.
    EXPECT_EQ(engine.process_input_data(response, sizeof response - 1), 1);
    // The version is coded as 10 for HTTP/1.0, and the reason is the rest of the status line after
    // the code.
    EXPECT_EQ(engine.version_code(), 10);
    EXPECT_STREQ(engine.reason(), "All is well");
    EXPECT_STREQ(engine.content_type(), "audio/ogg");
    EXPECT_EQ(engine.content_length(), 0);
    EXPECT_EQ(record.events, "R200 C ");
}

TEST(HttpProcessor, VersionNumbers)
{
    captured_log log;
    // Expected codes: 1.0 gives 10, lowercase 1.1 gives 11, 0.9 gives 0 and 2 gives 20, all
    // without a warning; a name other than HTTP gives 20 and a warning.
    EXPECT_EQ(xirr_http_data_processor_oline::try_extract_http_version_number("HTTP/1.0"), 10);
    EXPECT_EQ(xirr_http_data_processor_oline::try_extract_http_version_number("http/1.1"), 11);
    EXPECT_EQ(xirr_http_data_processor_oline::try_extract_http_version_number("HTTP/0.9"), 0);
    EXPECT_EQ(xirr_http_data_processor_oline::try_extract_http_version_number("HTTP/2"), 20);
    EXPECT_EQ(log.text(), "");
    EXPECT_EQ(xirr_http_data_processor_oline::try_extract_http_version_number("FTP/1.1"), 20);
    EXPECT_EQ(log.text(), "Warning in xirr_http_data_processor_oline::try_extract_http_version_number(), "
                          "got bad http version 'FTP/1.1'.\n");
}

TEST(HttpProcessor, FailuresAreLoggedAndSticky)
{
    captured_log log;
    xirr_http_data_processor_oline engine;
    recorder record;
    engine.set_callbacks(&recorder_callbacks, &record);
    const char bad[] = "HTTP/1.1 200\r\n";
    // A status line without a reason fails, and the failure sticks: more input, output reads and
    // new requests all fail until reset_processor.
    EXPECT_EQ(engine.process_input_data(bad, sizeof bad - 1), -1);
    EXPECT_EQ(log.text(), "Warning in xirr_http_data_processor_oline::header_line_parse(), "
                          "failed to parse response line 'HTTP/1.1 200'.\n");
    EXPECT_EQ(engine.process_input_data("x", 1), -1);
    char out[16];
    EXPECT_EQ(engine.get_output_data(out, sizeof out), -1);
    EXPECT_EQ(engine.start_http_GET("h", "/"), 0);
    engine.reset_processor();
    // After the reset a leading empty line is accepted, but input of zero bytes returns -1.
    EXPECT_EQ(engine.process_input_data("\r\n", 2), 1);
    EXPECT_EQ(engine.process_input_data("x", 0), -1);
}

TEST(HttpProcessor, RefusalsAndMissingCallbacksFail)
{
    captured_log quiet;
    const char response[] = "HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nx";
    xirr_http_data_processor_oline engine;
    recorder record;
    record.refuse_headers = 1;
    engine.set_callbacks(&recorder_callbacks, &record);
    // Refusing the headers fails the message before any body byte is delivered.
    EXPECT_EQ(engine.process_input_data(response, sizeof response - 1), -1);
    EXPECT_EQ(record.body, "");

    // Without a content callback the headers are still reported, then the body byte fails the
    // message, so complete never runs.
    const xirr_http_callbacks no_content = {recorder::received, nullptr, recorder::complete, nullptr};
    recorder second;
    engine.reset_processor();
    engine.set_callbacks(&no_content, &second);
    EXPECT_EQ(engine.process_input_data(response, sizeof response - 1), -1);
    EXPECT_EQ(second.events, "R200 ");
}

TEST(HttpProcessor, BadOptionalHeadersAreIgnored)
{
    captured_log log;
    // An empty Content-Type, a Connection of "upgrade, keep-alive" and an empty Transfer-Encoding
    // are each logged and ignored; the Content-Length still frames the one-byte body.
    const char response[] = "HTTP/1.1 200 OK\r\nContent-Type:\r\nConnection: upgrade, keep-alive\r\n"
                            "Transfer-Encoding:\r\nContent-Length: 1\r\n\r\nx";
    outcome got = feed(response, {0});
    EXPECT_EQ(got, (outcome{"R200 C X ", "x", 0}));
    EXPECT_NE(log.text().find("got bad content type line: Content-Type:"), std::string::npos);
    EXPECT_NE(log.text().find("got questionable Connection: line: Connection: upgrade, keep-alive"),
              std::string::npos);
    EXPECT_NE(log.text().find("got bad transfer encoding line: Transfer-Encoding:"), std::string::npos);
}

}  // namespace
