// The byte-class spans under the ingest: every byte value at every place of
// a text longer than two vector widths, against the classes written out.

#include "display/text_spans.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool printable(unsigned char c)
{
    return c >= 0x20 && c <= 0x7e;
}

bool kept(unsigned char c)
{
    return (c >= 0x1c && c <= 0x7e) || c == '\t';
}

TEST(text_spans, stop_at_the_first_byte_outside_their_class_wherever_it_is)
{
    struct {
        const char *name;
        size_t (*span)(const char *, size_t);
        bool (*in_class)(unsigned char);
        char filler;   // a byte of the class
    } cases[] = {
        {"printable", xirr_printable_span, printable, 'a'},
        {"kept text", xirr_kept_text_span, kept, '\t'},
    };
    for (const auto &c : cases) {
        for (int value = 0; value < 256; value++) {
            for (size_t place = 0; place < 40; place++) {
                std::string text(40, c.filler);
                text[place] = static_cast<char>(value);
                const size_t expected = c.in_class(static_cast<unsigned char>(value)) ? text.size() : place;
                ASSERT_EQ(c.span(text.data(), text.size()), expected) << c.name << ", byte " << value
                                                                     << " at " << place;
                // A shorter length ends the span where it ends.
                ASSERT_EQ(c.span(text.data(), place), place) << c.name << ", byte " << value;
            }
        }
        EXPECT_EQ(c.span("", 0), 0u) << c.name;
    }
}

}  // namespace
