// Fuzzes the screen-reader mode's line splitter with server bytes fed in
// pieces, a tick after each piece: every line let out is valid UTF-8 of
// printable characters without escape sequences, not blank, at most
// max_line_chars long, and a batch holds at most max_pending lines and
// the note of skipped ones.

#include "access/speech_lines.h"

#include "fuzz_require.h"

#include <cstdint>

namespace {

bool valid(const std::string &text)
{
    for (size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            if (lead < 0x20 || lead == 0x7F)
                return false;
            i++;
            continue;
        }
        const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        if (lead < 0xC2 || lead > 0xF4 || i + length > text.size())
            return false;
        for (size_t k = 1; k < length; k++)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    xirr_speech_lines lines;
    size_t i = 0;
    while (i < size) {
        // The first byte of a piece says how long it is and whether the
        // player interrupted before it.
        const size_t piece = data[i] & 0x3F;
        const bool interrupt = data[i] & 0x40;
        i++;
        const size_t length = piece < size - i ? piece : size - i;
        if (interrupt)
            lines.clear();
        lines.feed(reinterpret_cast<const char *>(data + i), length,
                   data[i - 1] & 0x80 ? XIRR_SPEECH_IMPORTANT : XIRR_SPEECH_MESSAGE);
        i += length;
        const auto batch = lines.take();
        require(batch.size() <= xirr_speech_lines::max_pending + 1);
        for (const xirr_spoken_line &line : batch) {
            require(!line.text.empty() && line.text.size() <= xirr_speech_lines::max_line_chars);
            require(line.text.front() != ' ' && line.text.back() != ' ');
            require(valid(line.text));
        }
    }
    return 0;
}
