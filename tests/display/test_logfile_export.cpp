/*
 * Tests exporting the scrollback store as a logfile. It covers the style class for each attribute
 * and colour code, the HTML page with escaped spans, plain text, and saving to a path in the
 * chosen format. Saves that fail must leave no file behind and keep an older file unchanged.
 * shown_store fills a store run by run, each run with its own attributes. html_of and plain_of
 * write through open_memstream, so the output can be compared as a string.
 */
#include "display/logfile_export.h"

#include "../foundation/log_test_support.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <dirent.h>
#include <sys/resource.h>

namespace {

using th_test::read_text;
using th_test::scratch_dir;
using th_test::write_text;

// One append, with the attribute and colour code it is stamped with.
struct run {
    int attribute;
    int colour_code;
    std::string text;
};

// A scrollback store 400 pixels wide (50 characters of 8 pixels, so long
// lines wrap) that was shown runs, each in its own attributes (one
// foreground: the attributes alone separate them).
struct shown_store {
    xirr_textctrl_store store;

    explicit shown_store(const std::vector<run> &shown)
    {
        // Each byte is 8 pixels, so 400 pixels holds 50 characters; 160 pixels at font height 16
        // gives 10 lines.
        int widths[256];
        for (int &w : widths)
            w = 8;
        store.set_metrics(widths, 16);
        store.set_client_size(400, 160);
        for (const run &r : shown) {
            // The attributes are set before each append so every run carries its own pair.
            store.set_attributes(r.attribute, r.colour_code);
            store.append(r.text.data(), r.text.size());
        }
    }
};

std::string html_of(const xirr_textctrl_store &store)
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    // The date string appears in the title as given, with its line feed, as page_head shows.
    EXPECT_EQ(xirr_write_logfile_html(out, store, "Tue Dec  1 10:00:00 2026\n"), 1);
    fclose(out);
    // The buffer and size are final only after fclose, so the string is built afterwards and the
    // buffer is then freed.
    std::string text(buffer, size);
    free(buffer);
    return text;
}

std::string plain_of(const xirr_textctrl_store &store)
{
    char *buffer = nullptr;
    size_t size = 0;
    FILE *out = open_memstream(&buffer, &size);
    EXPECT_EQ(xirr_write_logfile_plain(out, store), 1);
    fclose(out);
    std::string text(buffer, size);
    free(buffer);
    return text;
}

// The exact page expected before the first span, with the title date and the style sheet; empty
// scrollback gives only this and page_tail.
const char page_head[] =
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\">\n"
    "<html>\n<head>\n<title>Tarn Hollow Logfile - Tue Dec  1 10:00:00 2026\n</title>\n"
    "<meta http-equiv=\"Content-Type\" content=\"text/html;charset=utf-8\" >\n"
    "<style type=\"text/css\">\n"
    "body     {background-color:#000000}\n"
    ".dwhite  {color:606060}\n.white   {color:a0a0a0}\n.bwhite  {color:ffffff}\n"
    ".dred    {color:550000}\n.red     {color:aa0000}\n.bred    {color:ff5555}\n"
    ".dyellow {color:774000}\n.yellow  {color:aa8800}\n.byellow {color:ffff55}\n"
    ".dgreen  {color:005500}\n.green   {color:00aa00}\n.bgreen  {color:55ff55}\n"
    ".dcyan   {color:008060}\n.cyan    {color:0080aa}\n.bcyan   {color:40ffff}\n"
    ".dblue   {color:000088}\n.blue    {color:0000cc}\n.bblue   {color:5050ff}\n"
    ".dpurple {color:550088}\n.purple  {color:aa00cc}\n.bpurple {color:ff40ff}\n"
    "</style>\n</head>\n<body><pre><tt>\n";
const char page_tail[] = "\n</tt></pre></body>\n</html>\n";

TEST(LogfileExport, ClassOfEveryAttributeAndColour)
{
    struct {
        int attribute, colour_code;
        const char *expected;
    } cases[] = {
        {0, 0, "white"},      {0, 0x37, "white"},   {4, 0x37, "bwhite"},  {8, 0, "dwhite"},
        {0, 0x31, "red"},     {4, 0x31, "bred"},    {8, 0x31, "dred"},    {4, 0x32, "bgreen"},
        {4, 0x33, "byellow"}, {8, 0x34, "dblue"},   {0, 0x35, "purple"},  {8, 0x36, "dcyan"},
        // Blink and reverse have no class of their own.
        {2, 0x33, "yellow"},  {16, 0x31, "red"},    {16, 0, "white"},
        {0, 0x30, "bogus"},   {4, 0x38, "bogus"},   {0, 255, "bogus"},
    };
    // Attribute 4 picks the bright class and 8 the dim one. Codes 0 and 0x37 give white, and 0x31
    // to 0x36 give red, green, yellow, blue, purple and cyan. 0x30, 0x38 and 255 give "bogus".
    for (const auto &c : cases)
        EXPECT_STREQ(xirr_logfile_html_class(c.attribute, c.colour_code), c.expected)
            << c.attribute << " " << c.colour_code;
}

TEST(LogfileExport, EmptyScrollbackIsHeaderStyleSheetAndClosingLines)
{
    shown_store empty({});
    EXPECT_EQ(html_of(empty.store), std::string(page_head) + page_tail);
    EXPECT_EQ(plain_of(empty.store), "");
}

TEST(LogfileExport, RunsBecomeSpansWithMarkupEscaped)
{
    shown_store list({
        {4, 0x33, "Gold\n"},
        {0, 0x37, "<script>alert(1)</script> &amp; \"q\" 'a'\n"},
        {8, 0x36, "<&>"},
    });
    // Each run becomes one span. The characters <, >, &, " and ' become entities, and an "&amp;"
    // already in the text is escaped again.
    EXPECT_EQ(html_of(list.store),
              std::string(page_head) +
                  "<span class=\"byellow\">Gold\n</span>"
                  "<span class=\"white\">&lt;script&gt;alert(1)&lt;/script&gt; &amp;amp; "
                  "&quot;q&quot; &#39;a&#39;\n</span>"
                  "<span class=\"dcyan\">&lt;&amp;&gt;</span>" +
                  page_tail);
    // Plain output is the raw text with no escaping.
    EXPECT_EQ(plain_of(list.store),
              "Gold\n<script>alert(1)</script> &amp; \"q\" 'a'\n<&>");
}

// A long run in one colour is written whole in one span, however the
// store splits and wraps it into chunks; so is a long session of many lines.
TEST(LogfileExport, LongRunsAreWrittenWhole)
{
    std::string block;
    // About 7000 bytes with a line feed every ninth word, and then 100000 short lines, so both
    // runs span many chunks and wrapped lines.
    for (int i = 0; block.size() < 7000; i++)
        block += "word" + std::to_string(i) + (i % 9 == 8 ? "\n" : " ");
    std::string lines;
    for (int i = 0; i < 100000; i++)
        lines += "line " + std::to_string(i) + " <&>\n";
    shown_store list({{0, 0x32, block}, {4, 0x31, lines}});
    EXPECT_EQ(plain_of(list.store), block + lines);

    std::string html = html_of(list.store);
    std::string escaped;
    for (char c : lines)
        escaped += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    // The green block is followed at once by the bred span, with no break between them.
    EXPECT_NE(html.find("<span class=\"green\">" + block + "</span><span class=\"bred\">line 0 "),
              std::string::npos);
    // Two spans, one per class, and the text between them whole.
    std::string text_only;
    int spans = 0;
    // 16 skips "<body><pre><tt>\n" and 7 skips "</span>"; each pass takes the text of one span.
    for (size_t at = html.find("<body><pre><tt>\n") + 16; at < html.size();) {
        size_t open = html.find("<span class=\"", at);
        if (open == std::string::npos)
            break;
        size_t start = html.find("\">", open) + 2;
        size_t end = html.find("</span>", start);
        text_only += html.substr(start, end - start);
        at = end + 7;
        spans++;
    }
    EXPECT_EQ(spans, 2);
    // The block holds no markup characters, so it appears unescaped; only the lines need escaping.
    EXPECT_EQ(text_only, block + escaped);
}

// Lists a directory's entries without "." and ".."; the list is empty if the directory cannot be
// opened.
std::vector<std::string> entries(const std::string &path)
{
    std::vector<std::string> names;
    if (DIR *d = opendir(path.c_str())) {
        while (dirent *entry = readdir(d)) {
            std::string name = entry->d_name;
            if (name != "." && name != "..")
                names.push_back(name);
        }
        closedir(d);
    }
    return names;
}

TEST(LogfileSave, FormatFollowsTheChoiceNotTheName)
{
    scratch_dir dir;
    shown_store list({{4, 0x31, "<red>\n"}});
    // Plain text goes into a .html file, and HTML into a .txt file.
    EXPECT_EQ(xirr_save_logfile((dir / "log.html").c_str(), list.store, XIRR_LOGFILE_PLAIN_TEXT,
                                "now\n"),
              XIRR_LOGFILE_SAVED);
    EXPECT_EQ(read_text(dir / "log.html"), "<red>\n");
    EXPECT_EQ(xirr_save_logfile((dir / "log.txt").c_str(), list.store, XIRR_LOGFILE_HTML,
                                "now\n"),
              XIRR_LOGFILE_SAVED);
    EXPECT_NE(read_text(dir / "log.txt").find("<span class=\"bred\">&lt;red&gt;\n</span>"),
              std::string::npos);
    // An older file at the path is replaced, and no temporary file stays.
    write_text(dir / "old.txt", "an older, longer log\n");
    EXPECT_EQ(xirr_save_logfile((dir / "old.txt").c_str(), list.store, XIRR_LOGFILE_PLAIN_TEXT,
                                ""),
              XIRR_LOGFILE_SAVED);
    EXPECT_EQ(read_text(dir / "old.txt"), "<red>\n");
    // Only log.html, log.txt and old.txt remain, so no temporary file is left.
    EXPECT_EQ(entries(dir.path()).size(), 3u);
}

TEST(LogfileSave, UnopenablePathWritesNothing)
{
    scratch_dir dir;
    shown_store list({{0, 0, "text"}});
    EXPECT_EQ(xirr_save_logfile((dir / "missing/log.txt").c_str(), list.store,
                                XIRR_LOGFILE_PLAIN_TEXT, ""),
              XIRR_LOGFILE_CANNOT_OPEN);
    // An empty path cannot be opened either.
    EXPECT_EQ(xirr_save_logfile("", list.store, XIRR_LOGFILE_HTML, ""),
              XIRR_LOGFILE_CANNOT_OPEN);
    EXPECT_TRUE(entries(dir.path()).empty());
}

// A write that fails half way (here at a file size limit, as on a full
// disk) is reported, leaves no file behind and an older log untouched.
TEST(LogfileSave, FailedWriteLeavesNoFileAndKeepsTheOldOne)
{
    // The file size limit and the signal setting set below last for the process that sets them.
    th_test::run_in_child([] {
        scratch_dir dir;
        std::string big(200000, 'x');
        shown_store list({{0, 0, big}});
        write_text(dir / "old.txt", "old log\n");
        // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
        // process.
        signal(SIGXFSZ, SIG_IGN);
        // The limit of 50000 bytes is below the 200000-byte text, so every save fails part way in
        // both formats.
        rlimit limit = {50000, 50000};
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        for (xirr_logfile_format format : {XIRR_LOGFILE_PLAIN_TEXT, XIRR_LOGFILE_HTML}) {
            EXPECT_EQ(xirr_save_logfile((dir / "new.txt").c_str(), list.store, format, ""),
                      XIRR_LOGFILE_CANNOT_WRITE);
            EXPECT_EQ(xirr_save_logfile((dir / "old.txt").c_str(), list.store, format, ""),
                      XIRR_LOGFILE_CANNOT_WRITE);
        }
        // The failed saves left no new.txt, and old.txt keeps its old contents.
        EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"old.txt"});
        EXPECT_EQ(read_text(dir / "old.txt"), "old log\n");
    });
}

}  // namespace
