// The byte-class spans under the ingest: every byte value at every place of
// a text longer than two vector widths, against the classes written out.

#include "foundation/byte_spans.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct span_case {
    const char *name;
    std::function<size_t(const char *, size_t)> span;
    std::function<bool(unsigned char)> in_class;
    char filler;   // a byte of the class
};

TEST(byte_spans, stop_at_the_first_byte_outside_their_class_wherever_it_is)
{
    const span_case cases[] = {
        {"printable ASCII", xirr_span_printable, [](unsigned char c) { return c >= 0x20 && c <= 0x7e; }, 'a'},
        {"before a bell, a semicolon or IAC",
         [](const char *t, size_t n) { return xirr_span_before_any(t, n, 7, ';', 0xff); },
         [](unsigned char c) { return c != 7 && c != ';' && c != 0xff; }, '\x1b'},
    };
    for (const span_case &c : cases) {
        for (int value = 0; value < 256; value++) {
            for (size_t place = 0; place < 40; place++) {
                std::string text(40, c.filler);
                text[place] = static_cast<char>(value);
                const size_t expected = c.in_class(static_cast<unsigned char>(value)) ? text.size() : place;
                ASSERT_EQ(c.span(text.data(), text.size()), expected)
                    << c.name << ", byte " << value << " at " << place;
                // A shorter length ends the span where it ends.
                ASSERT_EQ(c.span(text.data(), place), place) << c.name << ", byte " << value;
            }
        }
        EXPECT_EQ(c.span("", 0), 0u) << c.name;
    }
}

}  // namespace
