// Manifest lines, the local manifest file and the exclude list.

#include "updater/exclude_list.h"
#include "updater/file_manifest.h"
#include "updater/manifest_line.h"
#include "updater_test_support.h"
#include "../foundation/captured_log.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace updater_test;

namespace {

// Passes "file manifest" as the source label, which the parser puts into its syntax-error log
// lines.
xirr_manifest_line_result parse(const std::string &line, xirr_manifest_record *record)
{
    return xirr_parse_manifest_line(line.data(), line.size(), "file manifest", record);
}

TEST(ManifestLine, Table)
{
    struct row {
        std::string line;
        xirr_manifest_line_result result;
        const char *hash, *name;
        int size;
    };
    // Rows pin the format: a lowercase hex hash of at least ten digits, a decimal size allowing a
    // leading + but no sign -, range overflow or missing digits, then a name that is the rest of
    // the line, spaces included. Blank and # lines give nothing; a .. component under either
    // slash, a leading slash or backslash, or a NUL byte make a name unsafe, while ".." inside a
    // component is allowed.
    const row rows[] = {
        {"0123456789abcdef 1234 sounds/a b.ogg", XIRR_MANIFEST_RECORD, "0123456789abcdef", "sounds/a b.ogg", 1234},
        {" \t0123456789 +7\tx  y ", XIRR_MANIFEST_RECORD, "0123456789", "x  y ", 7},
        {"0123456789abcdeF 0 n", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"", XIRR_MANIFEST_NOTHING, "", "", 0},
        {"   \t", XIRR_MANIFEST_NOTHING, "", "", 0},
        {"  # comment", XIRR_MANIFEST_NOTHING, "", "", 0},
        {"0123456789ABCDEF 1234 sounds/a.ogg", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"012345678g 1234 sounds/a.ogg", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"012345678 1 short hash", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"0123456789 size name", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"0123456789 -5 name", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"0123456789 99999999999 name", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"0123456789 12", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"0123456789 12   ", XIRR_MANIFEST_SYNTAX, "", "", 0},
        {"0123456789 1 ../escape.ogg", XIRR_MANIFEST_UNSAFE, "", "", 0},
        {"0123456789 1 a/../../escape.ogg", XIRR_MANIFEST_UNSAFE, "", "", 0},
        {"0123456789 1 a\\..\\b", XIRR_MANIFEST_UNSAFE, "", "", 0},
        {"0123456789 1 /etc/passwd", XIRR_MANIFEST_UNSAFE, "", "", 0},
        {"0123456789 1 \\x", XIRR_MANIFEST_UNSAFE, "", "", 0},
        {"0123456789 1 a/..", XIRR_MANIFEST_UNSAFE, "", "", 0},
        {std::string("0123456789 1 a\0b", 16), XIRR_MANIFEST_UNSAFE, "", "", 0},
        {"0123456789 1 a..b/..c", XIRR_MANIFEST_RECORD, "0123456789", "a..b/..c", 1},
    };
    // Captures the log so the messages of rejected rows stay out of the test output.
    captured_log quiet;
    for (const row &r : rows) {
        SCOPED_TRACE(r.line);
        xirr_manifest_record record;
        // An ASSERT inside the trace fails with the offending line shown and stops the remaining
        // rows.
        ASSERT_EQ(parse(r.line, &record), r.result);
        if (r.result == XIRR_MANIFEST_RECORD) {
            EXPECT_EQ(record.hash, r.hash);
            EXPECT_EQ(record.name, r.name);
            EXPECT_EQ(record.size, r.size);
        }
    }
}

// Each syntax error logs two lines, the reason with the source label, then the offending line as
// given.
TEST(ManifestLine, SyntaxErrorsLogTheReasonAndTheLine)
{
    captured_log log;
    xirr_manifest_record record;
    parse("0123456789ABCDEF 1 a", &record);
    parse("0123456789 x a", &record);
    parse("0123456789 1", &record);
    EXPECT_EQ(log.text(), "Syntax error in file manifest - bad or missing hash field for line:\n"
                          "0123456789ABCDEF 1 a\n"
                          "Syntax error in file manifest - bad or missing file size for line:\n"
                          "0123456789 x a\n"
                          "Syntax error in file manifest - missing file name for line:\n"
                          "0123456789 1\n");
}

class ManifestFile : public ::testing::Test {
protected:
    scratch_folder folder;
    std::string path() const { return folder.path() + "/update_manifest.lst"; }
};

TEST_F(ManifestFile, SaveWritesHeaderAndRecordsAndLoadsBack)
{
    mzu_file_manifest manifest;
    // An empty manifest still saves, writing only the header with its blank line.
    ASSERT_EQ(manifest.save_file(path().c_str()), 1);
    const std::string header = "# This is an automatically generated file - do not modify\n"
                               "# It contains a list of the files currently managed by the\n"
                               "# updater.  Changing or deleting it may cause your next\n"
                               "# update to download far more things than it needs.\n"
                               "\n";
    EXPECT_EQ(read_file(path()), header);

    const std::string long_hash(64, 'a');
    manifest.set("one.ogg", long_hash, 10);
    manifest.set("dir/two words.ogg", long_hash, 2000);
    // Setting a name again replaces its record, so one.ogg ends with size 11 and the count stays
    // 2.
    manifest.set("one.ogg", long_hash, 11);
    ASSERT_EQ(manifest.save_file(path().c_str()), 1);
    // Each record is the hash, then the size right-aligned in 11 columns with no other separator,
    // a space and the name; "       2000" is seven spaces and four digits.
    EXPECT_EQ(read_file(path()), header + long_hash + "       2000 dir/two words.ogg\n" + long_hash +
                                     "         11 one.ogg\n");

    mzu_file_manifest loaded;
    EXPECT_EQ(loaded.load_file(path().c_str()), 1);
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_EQ(loaded.first()->record.name, "dir/two words.ogg");
    ASSERT_NE(loaded.find("one.ogg"), nullptr);
    EXPECT_EQ(loaded.find("one.ogg")->size, 11);
}

TEST_F(ManifestFile, ShortHashIsWrittenWithAnError)
{
    captured_log log;
    mzu_file_manifest manifest;
    manifest.set("a.ogg", "0123456789", 1);
    ASSERT_EQ(manifest.save_file(path().c_str()), 1);
    // A 10-character hash is still written in the same layout, "0123456789" then ten spaces and 1,
    // with the error logged.
    EXPECT_NE(read_file(path()).find("0123456789          1 a.ogg\n"), std::string::npos);
    EXPECT_EQ(log.text(), "Error in mzu_file_manifest::save_file(), file 'a.ogg' had short hash len of 10.\n");
}

TEST_F(ManifestFile, SyntaxErrorStopsLoadingKeepingEarlierRecords)
{
    captured_log quiet;
    write_file(path(), "0123456789 1 a\n0123456789 1 ../b\nNOTAHASH 1 c\n0123456789 1 d\n");
    mzu_file_manifest manifest;
    EXPECT_EQ(manifest.load_file(path().c_str()), 0);
    EXPECT_EQ(manifest.count(), 1);
    EXPECT_NE(manifest.find("a"), nullptr);
    // A file that does not exist also makes load_file return 0.
    EXPECT_EQ(manifest.load_file((folder.path() + "/missing").c_str()), 0);
}

TEST_F(ManifestFile, DropsRecordsOfVanishedFiles)
{
    write_file(folder.path() + "/kept.ogg", "x");
    write_file(folder.path() + "/sub/kept too.ogg", "y");
    mzu_file_manifest manifest;
    manifest.set("gone.ogg", "0123456789", 1);
    manifest.set("sub/kept too.ogg", "0123456789", 1);
    manifest.set("sub", "0123456789", 1);          // a directory is not a file
    manifest.set("kept.ogg", "0123456789", 1);
    // gone.ogg is missing and sub is a directory, so two records go and the result counts them.
    EXPECT_EQ(manifest.drop_missing_files(folder.path().c_str()), 2);
    EXPECT_EQ(manifest.count(), 2);
    EXPECT_EQ(manifest.find("gone.ogg"), nullptr);
    EXPECT_NE(manifest.find("kept.ogg"), nullptr);
    manifest.set("new.ogg", "0123456789", 1);
    // A record set after the drop is what first() returns.
    EXPECT_EQ(manifest.first()->record.name, "new.ogg");
}

TEST_F(ManifestFile, UnsavableManifestLeavesTheOldFileAndLogs)
{
    captured_log log;
    write_file(path(), "old");
    // A read-and-search-only folder keeps save_file from writing there; permissions are restored
    // before any check so the scratch folder can still be removed.
    chmod(folder.path().c_str(), 0500);
    mzu_file_manifest manifest;
    int saved = manifest.save_file(path().c_str());
    chmod(folder.path().c_str(), 0755);
    // Root ignores the folder's permissions, so the save would succeed and the checks would not
    // hold.
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes anywhere";
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(read_file(path()), "old");
    EXPECT_NE(log.text().find("Error in mzu_file_manifest::save_file() - unable to save file '" + path() + "'."),
              std::string::npos);
}

TEST(ExcludeList, NamesAreWholeLinesAfterLeadingBlanks)
{
    scratch_folder folder;
    std::string path = folder.path() + "/update_exclude.lst";
    // Leading blanks are skipped but trailing ones stay in the name, so only "sounds/a.ogg " with
    // its space matches; # lines and empty lines add nothing.
    write_file(path, "# not a name\n\n  \tsounds/a.ogg \nsounds/b.ogg\n#sounds/c.ogg\n");
    xirr_exclude_list list;
    EXPECT_EQ(list.load(path.c_str()), 1);
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(list.contains("sounds/a.ogg"));
    EXPECT_TRUE(list.contains("sounds/a.ogg "));
    EXPECT_TRUE(list.contains("sounds/b.ogg"));
    EXPECT_FALSE(list.contains("sounds/c.ogg"));
    EXPECT_EQ(list.load((folder.path() + "/missing").c_str()), 0);
}

}  // namespace

#include "updater/soundpack_messages.h"

namespace {

// kind picks the message: 0 is started with a file count and bytes, 1 is progress in percent, 2 is
// installed out of chosen. 106496 bytes is 104 KB exactly, 100 bytes still shows as 1 KB, and
// large packs switch to MB with one decimal.
TEST(SoundpackMessages, WhatThePlayerReads)
{
    struct {
        int kind, a, b;
        double bytes;
        const char *text;
    } rows[] = {
        {0, 7, 0, 106496, "Sound pack: downloading 7 files (104 KB)...\n"},
        {0, 1, 0, 100, "Sound pack: downloading 1 file (1 KB)...\n"},
        {0, 300, 0, 50.5 * 1024 * 1024, "Sound pack: downloading 300 files (50.5 MB)...\n"},
        {1, 42, 0, 0, "Sound pack: 42 %\n"},
        {2, 7, 7, 0, "Sound pack: 7 files installed.\n"},
        {2, 1, 1, 0, "Sound pack: 1 file installed.\n"},
        {2, 5, 7, 0, "Sound pack: 5 of 7 files installed; the rest will be tried again later.\n"},
    };
    for (const auto &r : rows) {
        xirr_bounded_text text;
        if (r.kind == 0)
            xirr_soundpack_started_text(&text, r.a, r.bytes);
        else if (r.kind == 1)
            xirr_soundpack_progress_text(&text, r.a);
        else
            xirr_soundpack_finished_text(&text, r.a, r.b);
        EXPECT_STREQ(text.c_str(), r.text);
    }
}

}  // namespace
