// What a screen-reader user hears of the game's byte stream.
#include "access/speech_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drops the priorities so a batch can be compared with a plain list of texts.
std::vector<std::string> texts(const std::vector<xirr_spoken_line> &lines)
{
    std::vector<std::string> out;
    for (const xirr_spoken_line &line : lines)
        out.push_back(line.text);
    return out;
}

void feed(xirr_speech_lines &lines, const std::string &bytes)
{
    // Every fed byte gets the ordinary priority; these tests check only the text that comes out.
    lines.feed(bytes.data(), bytes.size(), XIRR_SPEECH_MESSAGE);
}

}  // namespace

TEST(SpeechLines, PlainLinesFromTheByteStream)
{
    struct row {
        const char *bytes;
        std::vector<std::string> heard;
    };
    // Each row goes to a fresh instance and one take, so each ends in a newline to finish its
    // line: escapes vanish, a tab becomes a space, other control bytes go, blank lines are skipped
    // and edges trimmed; valid UTF-8 passes, each byte of a broken or impossible sequence becomes
    // '?', a run of dashes before text is stripped and a line of only such marks dropped, while
    // punctuation inside ordinary text stays.
    const row rows[] = {
        {"Hello\r\nWorld\r\n", {"Hello", "World"}},
        {"\x1b[1;31mRed\x1b[0m and \x1b[32mgreen\x1b[0m\r\n", {"Red and green"}},
        {"\x1b]0;window title\x07Text\n", {"Text"}},
        {"a\tb\x01\x7f" "c\n", {"a bc"}},
        {"\r\n\n   \r\n  Only this \n\n", {"Only this"}},
        {"caf\xc3\xa9 \xe9t\xe9\n", {"caf\xc3\xa9 ?t?"}},
        {"cut \xe2\x82\n", {"cut ??"}},
        {"\xff\x9f\x9f \xf5\x80\x80\x80\n", {"??? ????"}},   // no such lead bytes
        {"---------------Hollow Green\n=-=-=-=-=\n", {"Hollow Green"}},
        {"a -- b, x+y, ***\n", {"a -- b, x+y, ***"}},
    };
    for (const row &r : rows) {
        xirr_speech_lines lines;
        feed(lines, r.bytes);
        EXPECT_EQ(texts(lines.take()), r.heard) << r.bytes;
    }
}

TEST(SpeechLines, EscapeSequencesSplitAcrossReads)
{
    xirr_speech_lines lines;
    // The escape is cut after ESC, inside its parameters and before its final letter, and the CR
    // is split from its LF; the decoder must keep its state across feeds to give the same line as
    // one read.
    for (const char *piece : {"\x1b", "[1;", "33mGold", "\x1b[", "0m coins\r", "\n"})
        feed(lines, piece);
    EXPECT_EQ(texts(lines.take()), std::vector<std::string>{"Gold coins"});
}

TEST(SpeechLines, APromptIsSaidOnceItStoodATick)
{
    xirr_speech_lines lines;
    feed(lines, "Room\r\nWhat is your name? ");
    EXPECT_EQ(texts(lines.take()), std::vector<std::string>{"Room"});   // the prompt just grew
    // On the next take the unfinished line has stood unchanged for a tick, so it is said, without
    // its trailing space.
    EXPECT_EQ(texts(lines.take()), std::vector<std::string>{"What is your name?"});
    // Once said, an unchanged prompt is not said again.
    EXPECT_TRUE(lines.take().empty());
    feed(lines, "Ann\r\n");   // the server's echo finishes the prompt's line
    // Only the echo after the prompt is said; the prompt's text is not repeated with it.
    EXPECT_EQ(texts(lines.take()), std::vector<std::string>{"Ann"});
}

TEST(SpeechLines, BoundedLinesAndQueue)
{
    xirr_speech_lines lines;
    // A line longer than max_line_chars is split into a full chunk and the remainder, not cut
    // short.
    feed(lines, std::string(xirr_speech_lines::max_line_chars + 10, 'x') + "\n");
    std::vector<std::string> heard = texts(lines.take());
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].size(), xirr_speech_lines::max_line_chars);
    EXPECT_EQ(heard[1], std::string(10, 'x'));

    // Five lines more than the queue holds: the oldest five are dropped and one important notice
    // counting them goes in front, so the batch holds max_pending plus one.
    for (size_t i = 0; i < xirr_speech_lines::max_pending + 5; i++)
        feed(lines, "line " + std::to_string(i) + "\n");
    const std::vector<xirr_spoken_line> batch = lines.take();
    ASSERT_EQ(batch.size(), xirr_speech_lines::max_pending + 1);
    EXPECT_EQ(batch[0].text, "5 lines skipped");
    EXPECT_EQ(batch[0].priority, XIRR_SPEECH_IMPORTANT);
    EXPECT_EQ(batch[1].text, "line 5");
    EXPECT_EQ(batch.back().text, "line " + std::to_string(xirr_speech_lines::max_pending + 4));
}

TEST(SpeechLines, ClearDropsWaitingLinesAndThePromptSoFar)
{
    xirr_speech_lines lines;
    feed(lines, "one\ntwo\n> ");
    lines.clear();
    EXPECT_TRUE(lines.take().empty());
    EXPECT_TRUE(lines.take().empty());   // the prompt stays unsaid
    feed(lines, "look\n");
    EXPECT_EQ(texts(lines.take()), std::vector<std::string>{"look"});
}
