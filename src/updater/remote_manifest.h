#pragma once
// The server's manifest: a zlib or gzip stream (detected from its header)
// whose text holds one manifest line per file. xirr_remote_manifest_reader
// inflates the bytes as they arrive, splits the text at line feeds and
// parses every line; it needs no network, so it is tested and fuzzed alone.
// http_fetch_remote_manifest_data feeds it from a download.
//
// What the server sends is bounded: lines of at most 5998 characters,
// at most max_records records and max_inflated bytes of text.

#include "updater/manifest_line.h"

#include <cstdint>
#include <vector>
#include <zlib.h>

class xirr_http_downloader;

class xirr_remote_manifest_reader {
public:
    static constexpr int max_line = 5998;
    static constexpr size_t max_records = 100000;
    static constexpr int64_t max_inflated = 64ll << 20;

    xirr_remote_manifest_reader();
    ~xirr_remote_manifest_reader();
    xirr_remote_manifest_reader(const xirr_remote_manifest_reader &) = delete;
    xirr_remote_manifest_reader &operator=(const xirr_remote_manifest_reader &) = delete;

    // Inflates and parses the next compressed bytes. 1 to go on; 0 after an
    // inflate error, a syntax error or a limit (logged), the records then
    // discarded; the reader stays failed.
    int feed(const unsigned char *bytes, int count);
    // After the last bytes: parses a last line without a line feed. 1 when
    // the compressed stream ended properly and nothing failed, else 0.
    int finish();

    const std::vector<xirr_manifest_record> &records() const { return parsed; }
    // Records with refused names that were skipped.
    int refused() const { return refused_count; }

private:
    int take_text(const unsigned char *text, size_t length);
    int parse_line();
    int failure();

    z_stream stream = {};
    int stream_ready = 0;
    int stream_ended = 0;
    int failed = 0;
    int64_t inflated = 0;
    std::vector<char> line;             // the partial line so far
    int line_too_long = 0;
    std::vector<xirr_manifest_record> parsed;
    int refused_count = 0;
};

// Downloads host's url_path with downloader (set_connection done) and
// parses it, reporting the transfer to progress (may be null) with
// progress_user. The number of records, or -1 when the download or the data
// failed. The downloader's callbacks are cleared afterwards.
int http_fetch_remote_manifest_data(xirr_http_downloader *downloader, const char *host, const char *url_path,
                                    std::vector<xirr_manifest_record> *records,
                                    void (*progress)(void *user, int64_t received, int64_t expected),
                                    void *progress_user);
