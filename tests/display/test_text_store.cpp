// The scrollback store: conversion on append, layout into lines, word wrap
// against a naive model, re-layout, clear, the line array and reading text
// back. Widths are a fixed table (1 pixel per printable character unless a
// case says otherwise), so positions are easy to follow.

#include "display/text_store.h"

#include "display/text_store_conversion.h"

#include "../foundation/captured_log.h"
#include "wrap_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

struct width_table {
    int widths[256];
    explicit width_table(int printable = 1)
    {
        for (int &w : widths)
            w = printable;
    }
    width_table &set(char c, int w)
    {
        widths[static_cast<unsigned char>(c)] = w;
        return *this;
    }
};

// A store laid out for a client width and 10 lines of 10 pixels.
void set_up(xirr_textctrl_store &store, int client_width, const width_table &table = width_table())
{
    store.set_metrics(table.widths, 10);
    store.set_client_size(client_width, 100);
}

void append(xirr_textctrl_store &store, const std::string &text)
{
    store.append(text.data(), text.size());
}

// The lines in use, each with "\n" when a line feed ended it.
std::vector<std::string> layout(xirr_textctrl_store &store)
{
    std::vector<std::string> lines;
    store.lock();
    for (int i = 0; i <= store.current_line(); i++) {
        std::string text;
        for (const xirr_textctrl_chunk *c = store.line(i)->first_chunk(); c; c = c->next_chunk())
            text.append(c->text(), c->length());
        lines.push_back(text + (store.line(i)->hard_end ? "\n" : ""));
    }
    store.unlock();
    return lines;
}

std::string joined(xirr_textctrl_store &store)
{
    std::string all;
    for (const std::string &line : layout(store))
        all += line;
    return all;
}

using th_test::model_layout;

// Runs a re-wrap under way to its end, as the view's ticks do.
void finish_rewrap(xirr_textctrl_store &store)
{
    for (int step = 0; step < 1000000 && store.continue_rewrap(); step++) {
    }
    ASSERT_FALSE(store.rewrap_pending());
}

// Whether the lines in view (the last visible_line_count()) are already
// those of the finished layout expected.
bool bottom_matches(xirr_textctrl_store &store, const std::vector<std::string> &expected)
{
    const std::vector<std::string> lines = layout(store);
    const size_t in_view = std::min<size_t>(store.visible_line_count(), expected.size());
    return lines.size() >= in_view &&
           std::equal(expected.end() - static_cast<long>(in_view), expected.end(), lines.end() - static_cast<long>(in_view));
}

TEST(text_store, starts_and_clears_to_one_empty_line)
{
    xirr_textctrl_store store;
    set_up(store, 100);
    EXPECT_EQ(layout(store), std::vector<std::string>{""});
    append(store, "one\ntwo\nthree");
    store.clear();
    EXPECT_EQ(store.current_line(), 0);
    EXPECT_EQ(store.display_line(), 0);
    EXPECT_EQ(layout(store), std::vector<std::string>{""});
}

TEST(text_store, drops_leading_line_feeds_of_the_first_text_only)
{
    xirr_textctrl_store store;
    set_up(store, 100);
    append(store, "");   // empty: does not use up the skip
    append(store, "\n\nabc\n");
    append(store, "\n\nx");
    EXPECT_EQ(layout(store), (std::vector<std::string>{"abc\n", "\n", "\n", "x"}));

    store.clear();
    append(store, "\n\nagain");
    EXPECT_EQ(layout(store), std::vector<std::string>{"again"});
}

TEST(text_store, expands_tabs_to_the_next_multiple_of_eight)
{
    struct tab_case {
        std::vector<std::string> appends;
        std::string stored;
    };
    const tab_case cases[] = {
        {{"a\tb"}, "a       b"},
        {{"\t"}, "        "},
        {{"abcdefgh\tx"}, "abcdefgh        x"},
        {{"abc", "\tz"}, "abc     z"},          // the column carries over between appends
        {{"abc\r\tx"}, "abc\r        x"},       // CR returns to column 0
        {{"ab\n\tc"}, "ab\n        c"},         // so does LF
        {{"\xe9\tx"}, "e       x"},             // a converted byte is one column
        // A run longer than one stored text keeps counting columns across texts.
        {{std::string(6001, 'a') + "\tb"}, std::string(6001, 'a') + std::string(7, ' ') + "b"},
    };
    for (const tab_case &c : cases) {
        xirr_textctrl_store store;
        set_up(store, 1000);
        for (const std::string &text : c.appends)
            append(store, text);
        EXPECT_EQ(joined(store), c.stored) << c.appends[0];
    }
}

TEST(text_store, converts_the_high_half_to_one_ascii_character_each)
{
    struct conversion_case {
        unsigned char byte;
        char ascii;
    };
    const conversion_case cases[] = {
        {0x80, 'E'}, {0x8a, 'S'}, {0x93, '"'}, {0x9f, 'Y'}, {0xa0, ' '}, {0xa9, 'C'}, {0xbf, '?'},
        {0xc0, 'A'}, {0xc6, 'A'}, {0xd7, 'x'}, {0xdf, 'S'}, {0xe9, 'e'}, {0xf1, 'n'}, {0xf7, '/'}, {0xff, 'y'},
    };
    for (const conversion_case &c : cases)
        EXPECT_EQ(xirr_textctrl_convert(c.byte), c.ascii) << std::hex << int(c.byte);
    for (int byte = 0; byte < 0x80; byte++)
        EXPECT_EQ(xirr_textctrl_convert(static_cast<unsigned char>(byte)), static_cast<char>(byte));

    xirr_textctrl_store store;
    set_up(store, 1000);
    append(store, "caf\xe9 \xc0 la \xc7" "a");
    EXPECT_EQ(joined(store), "cafe A la Ca");
}

TEST(text_store, keeps_a_carriage_return_without_width)
{
    xirr_textctrl_store store;
    set_up(store, 1000);
    append(store, "x\ry\n");
    EXPECT_EQ(layout(store), (std::vector<std::string>{"x\ry\n", ""}));
    store.lock();
    EXPECT_EQ(store.line(0)->width, 2);
    store.unlock();
}

TEST(text_store, stops_a_text_at_a_nul)
{
    struct nul_case {
        std::string text;
        std::string stored;
    };
    const std::string long_run(7000, 'y');
    const nul_case cases[] = {
        {std::string("ab\0cd", 5), "ab"},
        {std::string("a\t\0b", 4), "a       "},            // the TAB's spaces are kept
        {std::string("ab\n\0\ncd", 7), "ab\n"},
        {std::string("\xe9\0x", 3), "e"},                  // after a converted byte
        {long_run + std::string("\0z", 2), long_run},        // past the first stored piece
    };
    for (const nul_case &c : cases) {
        xirr_textctrl_store store;
        set_up(store, 1000);
        store.append(c.text.data(), c.text.size());
        EXPECT_EQ(joined(store), c.stored) << c.text.substr(0, 10);
    }

    // A text that starts with a NUL is empty: the leading line feeds of the
    // first text are still dropped after it.
    xirr_textctrl_store store;
    set_up(store, 1000);
    store.append("\0\nx", 3);
    append(store, "\n\nab");
    EXPECT_EQ(joined(store), "ab");
}

// An append longer than one stored text is stored whole, and TABs far
// beyond the chunk size still land on multiples of eight.
TEST(text_store, stores_long_appends_whole)
{
    xirr_textctrl_store store;
    set_up(store, 1000);
    store.set_wrap(0);
    const std::string text = std::string(XIRR_TEXTCTRL_APPEND_MAX + 3, 'x') + "\ty" + std::string(9000, 'z');
    append(store, text);
    const std::string expected = std::string(XIRR_TEXTCTRL_APPEND_MAX + 3, 'x') + std::string(6, ' ') + "y" +
                                 std::string(9000, 'z');
    ASSERT_EQ((XIRR_TEXTCTRL_APPEND_MAX + 3 + 6) % 8, 0u);
    EXPECT_EQ(joined(store), expected);
}

TEST(text_store, wraps_at_word_boundaries)
{
    struct wrap_case {
        const char *name;
        int client_width;
        std::string text;
        std::vector<std::string> lines;
    };
    const wrap_case cases[] = {
        {"breaks after the last space that fits", 8, "aaa bbb ccc", {"aaa ", "bbb ccc"}},
        {"exactly filling the width counts as overflow", 4, "abcdefghij", {"abc", "def", "ghi", "j"}},
        {"a space that overflows is no candidate", 4, "abc defg", {"abc", " ", "def", "g"}},
        {"hard line ends reset the width", 6, "abcde\nabcde\n", {"abcde\n", "abcde\n", ""}},
        {"a width of one character breaks nothing", 1, "ab cd", {"ab cd"}},
        {"several spaces stay on the upper line", 6, "ab    cd", {"ab   ", " cd"}},
    };
    for (const wrap_case &c : cases) {
        xirr_textctrl_store store;
        set_up(store, c.client_width);
        append(store, c.text);
        EXPECT_EQ(layout(store), c.lines) << c.name;
    }
}

TEST(text_store, leaves_a_line_unbroken_when_its_first_character_is_too_wide)
{
    xirr_textctrl_store store;
    set_up(store, 5, width_table(1).set('w', 10));
    append(store, "www www\nab");
    EXPECT_EQ(layout(store), (std::vector<std::string>{"www www\n", "ab"}));
}

// A line's width is capped at INT_MAX; wrapping such a line again measures
// what follows each break instead of trusting the capped sum.
TEST(text_store, wraps_a_line_wider_than_int_max_again_by_its_characters)
{
    xirr_textctrl_store store;
    set_up(store, 3000, width_table(XIRR_TEXTCTRL_WIDTH_MAX));   // two characters a line
    store.set_wrap(0);
    const int characters = 2200000;   // 2.25e9 pixels
    append(store, std::string(characters, 'x') + "\n");
    store.lock();
    EXPECT_EQ(store.line(0)->width, static_cast<uint32_t>(INT_MAX));
    store.unlock();

    store.set_wrap(1);
    store.set_locked(1);   // finishes the re-wrap
    ASSERT_EQ(store.current_line(), characters / 2);
    store.lock();
    int bad = 0;
    for (int i = 0; i < characters / 2; i++) {
        int length = 0;
        for (const xirr_textctrl_chunk *c = store.line(i)->first_chunk(); c; c = c->next_chunk())
            length += c->length();
        bad += store.line(i)->width != 2 * XIRR_TEXTCTRL_WIDTH_MAX || length != 2;
    }
    store.unlock();
    EXPECT_EQ(bad, 0);
}

// The break lands inside the run that holds it; both halves keep its
// colour, and the runs behind the break move along to the new line.
TEST(text_store, splits_runs_at_the_break_keeping_their_colours)
{
    xirr_textctrl_store store;
    set_up(store, 10);
    const std::pair<uint32_t, std::string> appends[] = {
        {0x111111, "aaa bb"}, {0x222222, "bb"}, {0x333333, "ccc"}, {0x444444, " dd"}};
    for (const auto &a : appends) {
        store.set_colors(a.first, 0);
        append(store, a.second);
    }

    std::vector<std::vector<std::pair<std::string, uint32_t>>> lines;
    store.lock();
    for (int i = 0; i <= store.current_line(); i++) {
        lines.emplace_back();
        int width = 0;
        for (const xirr_textctrl_chunk *c = store.line(i)->first_chunk(); c; c = c->next_chunk()) {
            lines.back().emplace_back(std::string(c->text(), c->length()), c->rgb());
            width += c->length();   // every character is 1 pixel wide
        }
        EXPECT_EQ(static_cast<int>(store.line(i)->width), width);
    }
    store.unlock();
    const std::vector<std::vector<std::pair<std::string, uint32_t>>> expected = {
        {{"aaa ", 0x111111}},
        {{"bb", 0x111111}, {"bb", 0x222222}, {"ccc", 0x333333}, {" ", 0x444444}},
        {{"dd", 0x444444}},
    };
    EXPECT_EQ(lines, expected);
}

// Random texts in random pieces with random widths, laid out against the
// naive model, then re-laid out at another width, then without wrap.
TEST(text_store, layout_matches_the_naive_model)
{
    std::mt19937 random(3102);
    const std::string alphabet = "abc  de\n\r";
    for (int round = 0; round < 300; round++) {
        // Every third round a fixed-width font, which wrap takes a shorter road for.
        const bool fixed_width = round % 3 == 0;
        width_table table(fixed_width ? 1 + static_cast<int>(random() % 3) : 0);
        if (!fixed_width)
            for (char c : alphabet)
                table.set(c, static_cast<int>(random() % 4));
        const int first_width = static_cast<int>(random() % 14);
        xirr_textctrl_store store;
        set_up(store, first_width, table);

        std::string text;
        bool first_text = true;
        const int pieces = static_cast<int>(random() % 12) + 1;
        for (int p = 0; p < pieces; p++) {
            std::string piece;
            const int length = static_cast<int>(random() % 20);
            for (int i = 0; i < length; i++)
                piece += alphabet[random() % alphabet.size()];
            append(store, piece);
            // The first text that is not empty loses its leading line feeds.
            if (first_text && !piece.empty()) {
                piece.erase(0, std::min(piece.find_first_not_of('\n'), piece.size()));
                first_text = false;
            }
            text += piece;
        }
        const int *widths = store.char_widths();
        ASSERT_EQ(layout(store), model_layout(text, widths, first_width, true)) << "round " << round;

        // Half the rounds wrap again a few lines per step, so that text, a
        // second resize and the checks come while old lines are left above.
        if (round % 2)
            store.set_rewrap_step(1 + static_cast<int>(random() % 3));
        int second_width = static_cast<int>(random() % 14) + 1;
        store.set_client_size(second_width, 100);
        if (round % 4 == 1) {
            append(store, " ab\r\nc de");
            text += " ab\r\nc de";
        }
        if (round % 8 == 3) {
            second_width = static_cast<int>(random() % 14) + 1;
            store.set_client_size(second_width, 100);
        }
        ASSERT_TRUE(bottom_matches(store, model_layout(text, widths, second_width, true))) << "round " << round;
        finish_rewrap(store);
        ASSERT_EQ(layout(store), model_layout(text, widths, second_width, true)) << "round " << round;

        store.set_wrap(0);
        ASSERT_TRUE(bottom_matches(store, model_layout(text, widths, second_width, false))) << "round " << round;
        finish_rewrap(store);
        ASSERT_EQ(layout(store), model_layout(text, widths, second_width, false)) << "round " << round;

        // Wrapped again from the unwrapped layout, then text continues it.
        store.set_wrap(1);
        append(store, "  de ab\r\nc");
        text += "  de ab\r\nc";
        finish_rewrap(store);
        ASSERT_EQ(layout(store), model_layout(text, widths, second_width, true)) << "round " << round;
    }
}

// Each line as a hash of what a reader sees: the runs of one colour with
// their text, the width and how the line ended. Every line's width is
// checked against its chunks' text on the way, as chunk boundaries
// themselves may differ between a re-wrap and a full re-layout.
std::vector<uint64_t> line_hashes(xirr_textctrl_store &store, const int *widths, int *bad_chunks)
{
    std::vector<uint64_t> hashes;
    store.lock();
    for (int i = 0; i <= store.current_line(); i++) {
        const xirr_textctrl_line *line = store.line(i);
        uint64_t hash = 1469598103934665603ull;
        auto mix = [&hash](uint64_t value) { hash = (hash ^ value) * 1099511628211ull; };
        uint32_t colour = 0x1000000;   // no colour yet
        int width = 0;
        for (const xirr_textctrl_chunk *c = line->first_chunk(); c; c = c->next_chunk()) {
            if (c->rgb() != colour)
                mix(colour = c->rgb());
            *bad_chunks += c->length() == 0;
            for (int k = 0; k < c->length(); k++) {
                const unsigned char byte = static_cast<unsigned char>(c->text()[k]);
                width += widths[byte];
                mix(byte);
            }
        }
        *bad_chunks += width != static_cast<int>(line->width);
        mix(static_cast<uint64_t>(line->hard_end) << 32 | static_cast<uint32_t>(line->width));
        hashes.push_back(hash);
    }
    store.unlock();
    return hashes;
}

// The interpreter's road for plain text (printable ASCII, a line feed at
// most at the end) stores what the general one does: the same lines, widths
// and runs, the tab column carried on, the first text's line feeds dropped,
// with a fixed-width and a proportional font.
TEST(text_store, printable_appends_store_what_appends_store)
{
    const std::vector<std::string> appends = {
        "\n", "\n", "first", " line\n", "abc", "\tz\n",   // "\t" takes the general road
        "a paragraph of words long enough to wrap more than once at this width\n",
        "\n", "tail without a line end", std::string(3000, 'w'), "\n"};
    auto is_printable = [](const std::string &text) {
        for (size_t i = 0; i < text.size(); i++)
            if ((text[i] < 0x20 || text[i] > 0x7e) && !(text[i] == '\n' && i + 1 == text.size()))
                return false;
        return true;
    };
    for (const width_table &widths : {width_table(2), width_table(2).set('w', 3).set('a', 1)}) {
        xirr_textctrl_store general, printable;
        set_up(general, 40, widths);
        set_up(printable, 40, widths);
        uint32_t colour = 0;
        for (const std::string &text : appends) {
            colour = (colour + 0x100000) % 0x300000;
            general.set_colors(colour, 0);
            printable.set_colors(colour, 0);
            general.append(text.data(), text.size());
            if (is_printable(text))
                printable.append_printable(text.data(), text.size());
            else
                printable.append(text.data(), text.size());
        }
        int bad_general = 0, bad_printable = 0;
        EXPECT_EQ(line_hashes(printable, widths.widths, &bad_printable),
                  line_hashes(general, widths.widths, &bad_general));
        EXPECT_EQ(layout(printable), layout(general));
        EXPECT_EQ(bad_printable + bad_general, 0);
        EXPECT_EQ(printable.run_count(), general.run_count());
    }
}

// Resizes back and forth (narrower, wider, without and with wrap), with text
// arriving between them and with the re-wrap left unfinished by the next
// resize, compared line by line with the layout the same text gets when it
// arrives at the last width, and with a re-layout for new character widths
// (measured again and wrapped at once). A million lines take the default
// steps.
TEST(text_store, rewrap_gives_what_a_full_relayout_gives)
{
    struct rewrap_case {
        int lines;
        int step;   // 0: the default
    };
    const rewrap_case cases[] = {{3000, 7}, {1000000, 0}};
    const uint32_t colours[] = {0xc0c0c0, 0xff5555, 0x55ff55, 0xffff55};
    width_table fixed(8);
    for (const rewrap_case &c : cases) {
        std::mt19937 random;
        auto add_text = [&](xirr_textctrl_store &store, int lines) {
            for (int i = 0; i < lines; i++) {
                store.set_colors(colours[random() % 4], 0);
                std::string line = "w" + std::to_string(i);
                const int words = random() % 50 == 0 ? 200 : static_cast<int>(random() % 16);
                for (int w = 0; w < words; w++) {
                    line += w % 7 == 3 ? "  lorem" : " ipsum";
                    if (random() % 40 == 0) {   // a colour change inside the line
                        append(store, line);
                        line.clear();
                        store.set_colors(colours[random() % 4], 0);
                    }
                }
                append(store, line + (random() % 3 ? "\r\n" : "\n"));
            }
        };

        int bad_rewrapped = 0, bad_relaid = 0, bad_fresh = 0;
        std::vector<uint64_t> rewrapped, relaid;
        {
            random.seed(2112);
            xirr_textctrl_store store;
            set_up(store, 800, fixed);
            if (c.step)
                store.set_rewrap_step(c.step);
            add_text(store, c.lines);
            store.set_client_size(640, 100);
            add_text(store, 10);
            store.set_client_size(1000, 100);   // before the last one finished
            store.set_client_size(333, 100);
            finish_rewrap(store);
            store.set_wrap(0);
            store.set_wrap(1);
            store.set_client_size(560, 100);
            add_text(store, 10);
            finish_rewrap(store);
            rewrapped = line_hashes(store, store.char_widths(), &bad_rewrapped);
            store.set_metrics(width_table(9).widths, 10);   // new widths: laid out again, twice
            line_hashes(store, store.char_widths(), &bad_relaid);
            store.set_metrics(fixed.widths, 10);
            relaid = line_hashes(store, store.char_widths(), &bad_relaid);
        }
        // The same text, laid out as it arrives at 560 pixels.
        random.seed(2112);
        xirr_textctrl_store fresh;
        set_up(fresh, 560, fixed);
        for (int lines : {c.lines, 10, 10})
            add_text(fresh, lines);
        const std::vector<uint64_t> arrived = line_hashes(fresh, fresh.char_widths(), &bad_fresh);

        EXPECT_EQ(bad_rewrapped + bad_relaid + bad_fresh, 0) << c.lines;
        const std::vector<uint64_t> *others[] = {&relaid, &arrived};
        for (const std::vector<uint64_t> *other : others) {
            ASSERT_EQ(rewrapped.size(), other->size()) << c.lines;
            const auto differ = std::mismatch(rewrapped.begin(), rewrapped.end(), other->begin());
            EXPECT_TRUE(differ.first == rewrapped.end())
                << c.lines << " lines: line " << (differ.first - rewrapped.begin())
                << (other == &relaid ? " of the re-layout" : " of the fresh layout");
        }
    }
}

TEST(text_store, the_bottom_is_wrapped_at_once_and_old_lines_before_a_view_shows_them)
{
    xirr_textctrl_store store;
    set_up(store, 100);   // 10 lines in view
    store.set_rewrap_step(5);
    for (int i = 0; i < 200; i++)
        append(store, "line " + std::to_string(1000 + i) + "\n");
    store.set_client_size(6, 100);   // each line wraps in two
    ASSERT_TRUE(store.rewrap_pending());
    EXPECT_EQ(store.display_line(), store.current_line());

    // Following the end keeps the steps for later; a view further back, a
    // selection's text and scrolling back finish them.
    store.set_display_line(store.current_line());
    EXPECT_TRUE(store.rewrap_pending());
    store.set_display_line(INT_MIN);
    EXPECT_FALSE(store.rewrap_pending());
    EXPECT_EQ(store.display_line(), 0);
    EXPECT_EQ(store.current_line(), 400);

    std::string text;
    store.set_client_size(100, 100);
    ASSERT_TRUE(store.rewrap_pending());
    ASSERT_TRUE(store.line_text(0, &text));
    EXPECT_EQ(text, "line 1000");
    EXPECT_FALSE(store.rewrap_pending());

    store.set_client_size(6, 100);
    ASSERT_TRUE(store.rewrap_pending());
    store.set_locked(1);
    EXPECT_FALSE(store.rewrap_pending());
}

TEST(text_store, joins_wrapped_lines_again_when_the_window_widens)
{
    xirr_textctrl_store store;
    set_up(store, 6);
    append(store, "one two three\nfour five");
    EXPECT_EQ(layout(store), (std::vector<std::string>{"one ", "two ", "three\n", "four ", "five"}));
    store.set_client_size(100, 100);
    EXPECT_EQ(layout(store), (std::vector<std::string>{"one two three\n", "four five"}));
    // Later text continues the open last line.
    append(store, " six");
    EXPECT_EQ(layout(store), (std::vector<std::string>{"one two three\n", "four five six"}));
}

TEST(text_store, re_lays_out_with_new_character_widths)
{
    xirr_textctrl_store store;
    set_up(store, 10);
    append(store, "ab cd ef");
    EXPECT_EQ(layout(store), std::vector<std::string>{"ab cd ef"});
    store.set_metrics(width_table(2).widths, 10);
    EXPECT_EQ(layout(store), (std::vector<std::string>{"ab ", "cd ", "ef"}));

    // The same widths again (a login applies the character's font) keep the
    // layout: a view scrolled back stays where it is; only the height is new.
    store.set_locked(1);
    store.set_display_line(1);
    store.set_metrics(width_table(2).widths, 20);
    EXPECT_EQ(store.display_line(), 1);
    EXPECT_EQ(store.font_height(), 20);
    store.set_metrics(width_table(1).widths, 20);
    EXPECT_EQ(store.display_line(), 0);
    EXPECT_EQ(layout(store), std::vector<std::string>{"ab cd ef"});
}

TEST(text_store, reports_whether_a_size_change_re_laid_out)
{
    int resets = 0;
    xirr_textctrl_store store;
    store.set_reset_hook([](void *user) { ++*static_cast<int *>(user); }, &resets);
    set_up(store, 10);   // metrics and a first width: two re-layouts
    EXPECT_EQ(resets, 2);
    EXPECT_EQ(store.set_client_size(10, 50), 0);   // height only
    EXPECT_EQ(store.set_client_size(12, 50), 1);
    store.set_wrap(0);
    EXPECT_EQ(store.set_client_size(20, 50), 0);   // without wrap the width does not matter
    store.set_wrap(0);                               // no change
    store.clear();
    EXPECT_EQ(resets, 5);
}

TEST(text_store, grows_the_line_array_in_steps)
{
    struct growth_case {
        int line_feeds;
        int size;
    };
    const growth_case cases[] = {{0, 65536}, {65535, 65536}, {65536, 131072}, {70000, 131072}, {131072, 196608}};
    for (const growth_case &c : cases) {
        xirr_textctrl_store store;
        set_up(store, 100);
        append(store, "x" + std::string(c.line_feeds, '\n'));
        EXPECT_EQ(store.current_line(), c.line_feeds);
        EXPECT_EQ(store.line_array_size(), c.size) << c.line_feeds;
        store.clear();
        EXPECT_EQ(store.line_array_size(), c.size) << "clear keeps the array";
    }
}

TEST(text_store, clear_resets_the_tab_column)
{
    xirr_textctrl_store store;
    set_up(store, 100);
    append(store, "abc");
    store.clear();
    append(store, "\tx");
    EXPECT_EQ(joined(store), "        x");
}

TEST(text_store, moves_the_display_line_with_new_lines_unless_locked)
{
    xirr_textctrl_store store;
    set_up(store, 4);
    append(store, "a\nb\n");
    EXPECT_EQ(store.display_line(), 2);
    store.set_locked(1);
    append(store, "c\ndddddd\n");   // wrapped lines count too
    EXPECT_EQ(store.current_line(), 5);
    EXPECT_EQ(store.display_line(), 2);
    store.set_locked(0);
    append(store, "e\n");
    EXPECT_EQ(store.display_line(), 6);

    // Clamped to 0 .. current line + visible lines (10).
    store.set_display_line(-3);
    EXPECT_EQ(store.display_line(), 0);
    store.set_display_line(1000);
    EXPECT_EQ(store.display_line(), 16);
}

TEST(text_store, counts_visible_lines)
{
    struct visible_case {
        int height;
        int font_height;
        int visible;
    };
    const visible_case cases[] = {{100, 10, 10}, {109, 10, 10}, {5, 10, 1}, {0, 10, 1}, {100, 0, 20}, {100, -2, 20}};
    for (const visible_case &c : cases) {
        captured_log log(2);
        xirr_textctrl_store store;
        store.set_metrics(width_table().widths, c.font_height);
        store.set_client_size(100, c.height);
        EXPECT_EQ(store.visible_line_count(), c.visible);
        if (c.font_height < 1) {
            EXPECT_EQ(log.text(), "Error in xirr_textctrl::get_visible_line_count(), font height " +
                                      std::to_string(c.font_height) + ".\n");
        }
    }
}

TEST(text_store, gives_selections_with_line_feeds_only_at_hard_ends)
{
    xirr_textctrl_store store;
    set_up(store, 8);
    append(store, "aaa bbb ccc\nddd\neee");
    ASSERT_EQ(layout(store), (std::vector<std::string>{"aaa ", "bbb ccc\n", "ddd\n", "eee"}));

    struct selection_case {
        int start_line, start_offset, end_line, end_offset;
        std::string text;
    };
    const selection_case cases[] = {
        {1, 1, 1, 4, "bb c"},
        {0, 2, 1, 1, "a bb"},               // wrapped: joined without a line feed
        {1, 4, 3, 0, "ccc\nddd\ne"},
        {0, 0, 3, 99, "aaa bbb ccc\nddd\neee"},
        {2, 2, 2, 1, ""},                   // end before start on one line
        {3, 5, 3, 9, ""},                   // beyond the end of the line
    };
    for (const selection_case &c : cases) {
        std::string text = "stale";
        EXPECT_EQ(store.selection_text(c.start_line, c.start_offset, c.end_line, c.end_offset, &text), 1);
        EXPECT_EQ(text, c.text) << c.start_line << "," << c.start_offset << " - " << c.end_line << ","
                                << c.end_offset;
    }

    std::string text = "stale";
    EXPECT_EQ(store.selection_text(2, 0, 4, 0, &text), 0);
    EXPECT_EQ(text, "");
    EXPECT_EQ(store.selection_text(-1, 0, 1, 0, &text), 0);
    EXPECT_EQ(store.selection_text(2, 0, 1, 0, &text), 0);
    EXPECT_EQ(store.line_text(1, &text), 1);
    EXPECT_EQ(text, "bbb ccc");
}

// A painter walking the lines under the lock while text arrives sees whole
// lines only: every line's cached width is the sum of its chunks and its
// tail is its last chunk's link.
TEST(text_store, painting_under_the_lock_sees_consistent_lines)
{
    xirr_textctrl_store store;
    set_up(store, 37);
    std::atomic<bool> done{false};
    std::atomic<int> broken{0};
    std::thread painter([&] {
        while (!done) {
            store.lock();
            for (int i = store.current_line(); i >= 0 && i > store.current_line() - 40; i--) {
                const xirr_textctrl_line *line = store.line(i);
                int width = 0;
                for (const xirr_textctrl_chunk *c = line->first_chunk(); c; c = c->next_chunk())
                    width += c->length();   // every character is 1 pixel wide
                if (width != static_cast<int>(line->width))
                    broken++;
            }
            store.unlock();
        }
    });
    for (int i = 0; i < 20000; i++)
        append(store, "word " + std::to_string(i) + (i % 7 == 0 ? "\n" : " "));
    done = true;
    painter.join();
    EXPECT_EQ(broken, 0);
}

// Records are named by index (0 is none) across the pool's blocks, and a
// list handed back in reverse comes out again in its order.
TEST(text_store, chunk_pool_names_records_by_index_and_reuses_them_in_order)
{
    EXPECT_EQ(xirr_textctrl_chunk_at(0), nullptr);
    // Into a third block, which the pool makes ahead while the second fills.
    const uint32_t records = 2 * (uint32_t{1} << XIRR_TEXTCTRL_CHUNK_BLOCK_BITS) + 100;
    std::vector<uint32_t> taken;
    for (uint32_t i = 0; i < records; i++) {
        taken.push_back(xirr_textctrl_take_chunk());
        ASSERT_NE(taken.back(), 0u);
        xirr_textctrl_chunk_at(taken.back())->next = i;
    }
    std::set<const xirr_textctrl_chunk *> addresses;
    for (uint32_t i = 0; i < records; i++) {
        EXPECT_EQ(xirr_textctrl_chunk_at(taken[i])->next, i) << "record " << i << " was overwritten";
        addresses.insert(xirr_textctrl_chunk_at(taken[i]));
    }
    EXPECT_EQ(addresses.size(), records);

    for (auto i = taken.rbegin(); i != taken.rend(); ++i)
        xirr_textctrl_release_chunk(*i);
    for (uint32_t i = 0; i < records; i++)
        ASSERT_EQ(xirr_textctrl_take_chunk(), taken[i]) << "record " << i;
    for (auto i = taken.rbegin(); i != taken.rend(); ++i)
        xirr_textctrl_release_chunk(*i);
}

// Each run keeps the attribute and colour code it was stamped with (the
// logfile export's classes); a store tells apart 256 pairs, and one more is
// logged and stamped as the last, until clear() makes room again.
TEST(text_store, stamps_runs_with_their_attributes_up_to_the_table_size)
{
    xirr_textctrl_store store;
    set_up(store, 1000);
    auto fill = [&store](int pairs, int colour_code) {
        for (int i = 0; i < pairs; i++) {
            store.set_attributes(i & 0xff, colour_code + (i >> 8));
            append(store, "ab\n");
        }
    };
    auto stamped = [&store](int line) {
        store.lock();
        const xirr_textctrl_store::attributes a = store.attributes_of(store.line(line)->first_chunk());
        store.unlock();
        return std::make_pair(a.attribute, a.colour_code);
    };

    captured_log log(2);
    fill(255, 0x30);   // with the construction's pair, the table is full
    for (int i = 0; i < 255; i++)
        ASSERT_EQ(stamped(i), std::make_pair(i & 0xff, 0x30)) << "line " << i;
    EXPECT_EQ(log.text(), "");
    fill(257, 0x30);   // the first 255 again, then two new pairs
    EXPECT_EQ(stamped(255 + 254), std::make_pair(254, 0x30));
    EXPECT_EQ(stamped(255 + 255), std::make_pair(254, 0x30));
    EXPECT_EQ(stamped(255 + 256), std::make_pair(254, 0x30));
    EXPECT_NE(log.text().find("more than 256 attribute and colour code pairs; attribute 255, colour code 48"),
              std::string::npos)
        << log.text();

    store.clear();   // keeps only the current pair, (0, 0x31)
    fill(255, 0x35);
    for (int i = 0; i < 255; i++)
        ASSERT_EQ(stamped(i), std::make_pair(i & 0xff, 0x35)) << "line " << i << " after clear()";
}

TEST(text_store, accounts_for_the_memory_it_holds)
{
    xirr_textctrl_store store;
    set_up(store, 1000);
    const size_t empty = store.memory_bytes();
    for (int i = 0; i < 1000; i++)
        append(store, std::string(80, 'x') + "\n");
    const size_t full = store.memory_bytes();
    // At least the characters and a chunk per line (the line array was there before).
    EXPECT_GE(full - empty, 1000u * (81 + sizeof(xirr_textctrl_chunk)));
    store.clear();
    EXPECT_LT(store.memory_bytes(), full);
}

}  // namespace
