/*
 * Turns the compressed manifest, arriving in pieces through the downloader's callback form, into
 * manifest records. feed inflates each piece, take_text splits the text at line feeds, and
 * parse_line parses each line and stores the records; finish must be called after the transfer to
 * check that the stream ended and to parse a last line without a line feed. Any failure sets
 * failed and drops every record, so a manifest is used whole or not at all.
 * http_fetch_remote_manifest_data links a reader to a downloader for one fetch.
 */
#include "updater/remote_manifest.h"

#include "foundation/debug_log.h"
#include "updater/http_downloader.h"

#include <cstring>

namespace {

constexpr int inflate_window_bits = 15 + 32;    // 32 KiB window, zlib or gzip header detected
constexpr size_t output_size = 64 * 1024;

}  // namespace

xirr_remote_manifest_reader::xirr_remote_manifest_reader()
{
    // If initialisation fails, every feed call fails.
    stream_ready = inflateInit2(&stream, inflate_window_bits) == Z_OK;
    line.reserve(256);
}

xirr_remote_manifest_reader::~xirr_remote_manifest_reader()
{
    if (stream_ready)
        inflateEnd(&stream);
}

int xirr_remote_manifest_reader::failure()
{
    // Clearing parsed means records() can never yield part of a bad manifest, and failed makes
    // later feed and finish calls fail too.
    failed = 1;
    parsed.clear();
    return 0;
}

int xirr_remote_manifest_reader::feed(const unsigned char *bytes, int count)
{
    if (failed || !stream_ready)
        return failure();
    if (count <= 0)
        return 1;
    if (stream_ended) {
        // Bytes after the end of the compressed stream mean a damaged file.
        xirr_debug_log("Error in http_fetch_remote_manifest_data::download_data_callback(), data after the end of "
                       "the manifest.", XIRR_LOG_MALFORMED);
        return failure();
    }
    // One 64 KiB output buffer per thread, reused across calls.
    static thread_local unsigned char out[output_size];
    stream.next_in = const_cast<unsigned char *>(bytes);
    stream.avail_in = static_cast<uInt>(count);
    for (;;) {
        stream.next_out = out;
        stream.avail_out = output_size;
        int result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
            xirr_debug_log("Error in http_fetch_remote_manifest_data::download_data_callback(), ZLip inflate failed?",
                           XIRR_LOG_OP_FAILED);
            return failure();
        }
        size_t produced = output_size - stream.avail_out;
        if (produced && !take_text(out, produced))
            return failure();
        if (result == Z_STREAM_END) {
            stream_ended = 1;
            if (stream.avail_in) {
                xirr_debug_log("Error in http_fetch_remote_manifest_data::download_data_callback(), data after the "
                               "end of the manifest.", XIRR_LOG_MALFORMED);
                return failure();
            }
            return 1;
        }
        // Input used up with room left in the buffer means inflate has nothing more to give for
        // now; a full buffer may hide more output, so the loop goes round again.
        if (stream.avail_in == 0 && stream.avail_out != 0)
            return 1;
        // Z_BUF_ERROR with nothing produced means no progress is possible until more input
        // arrives.
        if (result == Z_BUF_ERROR && produced == 0)
            return 1;
    }
}

int xirr_remote_manifest_reader::take_text(const unsigned char *text, size_t length)
{
    // Counted before splitting, so the size limit holds even for text with no line feeds.
    inflated += static_cast<int64_t>(length);
    if (inflated > max_inflated) {
        xirr_debug_log("Error in http_fetch_remote_manifest_data::download_data_callback(), manifest too large.",
                       XIRR_LOG_MALFORMED);
        return 0;
    }
    for (size_t i = 0; i < length; ++i) {
        if (text[i] == '\n') {
            if (!parse_line())
                return 0;
        } else if (static_cast<int>(line.size()) < max_line) {
            line.push_back(static_cast<char>(text[i]));
        } else {
            line_too_long = 1;
        }
    }
    return 1;
}

int xirr_remote_manifest_reader::parse_line()
{
    if (line_too_long) {
        xirr_debug_log("Error in http_fetch_remote_manifest_data::download_data_callback(), manifest line too long.",
                       XIRR_LOG_MALFORMED);
        return 0;
    }
    xirr_manifest_record record;
    xirr_manifest_line_result result = xirr_parse_manifest_line(line.data(), line.size(), "downloaded data", &record);
    line.clear();
    // A syntax error rejects the whole manifest, while an unsafe name is only counted and its line
    // skipped.
    if (result == XIRR_MANIFEST_SYNTAX)
        return 0;
    if (result == XIRR_MANIFEST_UNSAFE)
        refused_count++;
    if (result != XIRR_MANIFEST_RECORD)
        return 1;
    if (parsed.size() >= max_records) {
        xirr_debug_log("Error in http_fetch_remote_manifest_data::download_data_callback(), too many records.",
                       XIRR_LOG_MALFORMED);
        return 0;
    }
    parsed.push_back(std::move(record));
    return 1;
}

int xirr_remote_manifest_reader::finish()
{
    if (failed)
        return 0;
    if (!stream_ended) {
        xirr_debug_log("Error in http_fetch_remote_manifest_data(), the manifest ended early.", XIRR_LOG_MALFORMED);
        return failure();
    }
    // A last line without a line feed is parsed here, after the stream has ended.
    if ((!line.empty() || line_too_long) && !parse_line())
        return failure();
    return 1;
}

namespace {

// Lives on the fetching call's stack; the downloader reaches it through its user data.
struct fetch_context {
    xirr_remote_manifest_reader reader;
    void (*progress)(void *user, int64_t received, int64_t expected);
    void *progress_user;
};

int download_data_callback(void *user, const unsigned char *data, int count)
{
    return static_cast<fetch_context *>(user)->reader.feed(data, count);
}

void download_progress_callback(void *user, int64_t received, int64_t expected)
{
    auto *context = static_cast<fetch_context *>(user);
    if (context->progress)
        context->progress(context->progress_user, received, expected);
}

}  // namespace

int http_fetch_remote_manifest_data(xirr_http_downloader *downloader, const char *host, const char *url_path,
                                    std::vector<xirr_manifest_record> *records,
                                    void (*progress)(void *user, int64_t received, int64_t expected),
                                    void *progress_user)
{
    fetch_context context{{}, progress, progress_user};
    downloader->set_data_callback(download_data_callback);
    downloader->set_progress_callback(download_progress_callback);
    downloader->set_user_data(&context);
    // finish runs only when the download itself succeeded.
    int ok = downloader->download(host, url_path) && context.reader.finish();
    // The callbacks are cleared so the downloader can serve a file-form download next, which a set
    // data callback would block.
    downloader->set_data_callback(nullptr);
    downloader->set_progress_callback(nullptr);
    downloader->set_user_data(nullptr);
    // On failure *records is left untouched and -1 is returned; otherwise it is the number of
    // records.
    if (!ok)
        return -1;
    *records = context.reader.records();
    return static_cast<int>(records->size());
}
