// The server manifest's inflate and line splitting, fed in pieces.

#include "updater/remote_manifest.h"
#include "updater_test_support.h"
#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

using namespace updater_test;

namespace {

// Two records around a comment and a blank line, which yield none; the second name holds a space.
const std::string two_lines = "0123456789abcdef 10 a.ogg\n# comment\n\n0123456789abcdef 20 dir/b c.ogg\n";

// Feeds data in pieces of the given size; the reader's finish() result.
int read_all(xirr_remote_manifest_reader &reader, const std::string &data, size_t piece)
{
    // Stops at the first failing feed and returns 0 without calling finish.
    for (size_t at = 0; at < data.size(); at += piece) {
        size_t n = std::min(piece, data.size() - at);
        if (!reader.feed(reinterpret_cast<const unsigned char *>(data.data() + at), static_cast<int>(n)))
            return 0;
    }
    return reader.finish();
}

TEST(RemoteManifest, GzipAndZlibInAnyPieces)
{
    // Piece size 1 splits every line and the compressed header across feeds, 7 splits at odd
    // points, and 100000 feeds everything at once.
    for (bool gzip : {true, false}) {
        for (size_t piece : {size_t(1), size_t(7), size_t(100000)}) {
            SCOPED_TRACE(std::string(gzip ? "gzip" : "zlib") + " piece " + std::to_string(piece));
            xirr_remote_manifest_reader reader;
            ASSERT_EQ(read_all(reader, compress(two_lines, gzip), piece), 1);
            ASSERT_EQ(reader.records().size(), 2u);
            EXPECT_EQ(reader.records()[1].name, "dir/b c.ogg");
            EXPECT_EQ(reader.records()[1].size, 20);
        }
    }
}

TEST(RemoteManifest, LastLineWithoutLineFeedCounts)
{
    xirr_remote_manifest_reader reader;
    // The unterminated last line is only complete at finish, which must still turn it into a
    // record.
    ASSERT_EQ(read_all(reader, compress("0123456789 1 a\n0123456789 2 b", true), 3), 1);
    ASSERT_EQ(reader.records().size(), 2u);
    EXPECT_EQ(reader.records()[1].name, "b");
}

// Every case ends with 0 and an empty record list, so records parsed before the fault are dropped
// too.
TEST(RemoteManifest, BadDataFailsAndDiscardsRecords)
{
    captured_log log;
    const std::string good = compress(two_lines, true);
    struct {
        const char *name;
        std::string data;
        const char *logged;
    } cases[] = {
        {"not compressed", two_lines, "ZLip inflate failed?"},
        {"cut short", good.substr(0, good.size() - 6), "ended early"},
        {"bytes after the end", good + "junk", "data after the end"},
        {"syntax error", compress("0123456789 1 a\nBAD 1 b\n0123456789 1 c\n", false),
         "Syntax error in downloaded data"},
        {"line too long", compress("0123456789 1 " + std::string(7000, 'n') + "\n", true), "line too long"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        xirr_remote_manifest_reader reader;
        EXPECT_EQ(read_all(reader, c.data, 5), 0);
        EXPECT_TRUE(reader.records().empty());
        EXPECT_NE(log.text().find(c.logged), std::string::npos) << log.text();
    }
}

TEST(RemoteManifest, UnsafeNamesAreSkippedNotFatal)
{
    captured_log log;
    xirr_remote_manifest_reader reader;
    // Unsafe names are logged and counted by refused() while the run still succeeds with the one
    // safe record.
    ASSERT_EQ(read_all(reader, compress("0123456789 1 ../up\n0123456789 1 ok\n0123456789 1 /abs\n", true), 4), 1);
    ASSERT_EQ(reader.records().size(), 1u);
    EXPECT_EQ(reader.records()[0].name, "ok");
    EXPECT_EQ(reader.refused(), 2);
    EXPECT_NE(log.text().find("refused unsafe file name in downloaded data: ../up"), std::string::npos);
}

TEST(RemoteManifest, RecordCountIsCapped)
{
    captured_log quiet;
    std::string text;
    // The loop runs max_records + 1 times, one line past the cap, which fails the whole read.
    for (size_t i = 0; i <= xirr_remote_manifest_reader::max_records; ++i)
        text += "0123456789 1 f\n";
    xirr_remote_manifest_reader reader;
    EXPECT_EQ(read_all(reader, compress(text, true), 65536), 0);
    EXPECT_TRUE(reader.records().empty());
}

}  // namespace
