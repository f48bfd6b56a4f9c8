/*
 * Turns the server's byte stream into spoken lines. feed runs a small state machine that drops
 * escape sequences and control bytes and gathers printable bytes into line_. end_line, and take
 * for a line that stopped growing, hand the part of line_ not yet let out to push. push removes
 * rules and outer spaces, replaces invalid UTF-8 and queues the line in the bounded pending_. take
 * drains pending_ once per tick, and said_ marks how much of the unfinished line has already been
 * let out.
 */
#include "access/speech_lines.h"

#include "foundation/debug_log.h"

#include <cstring>
#include <utility>

namespace {

// Length of the valid UTF-8 sequence at text[i], or 0.
size_t utf8_sequence(const std::string &text, size_t i)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    // Only the lead byte picks the length: 0xC2–0xDF gives 2, 0xE0–0xEF gives 3 and 0xF0–0xF4
    // gives 4; a stray continuation byte, 0xC0, 0xC1 and anything above 0xF4 give 0.
    size_t length = lead > 0xF4 ? 0 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    // A sequence cut off by the end of the text counts as invalid, so a final "\xE2\x82" gives 0.
    if (length == 0 || i + length > text.size())
        return 0;
    for (size_t k = 1; k < length; k++)
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
    return length;
}

// Invalid UTF-8 (old Latin-1 text, a cut sequence) becomes '?'.
std::string valid_utf8(std::string text)
{
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            i++;
        } else if (size_t length = utf8_sequence(text, i)) {
            i += length;
        } else {
            text[i] = '?';
            i++;
        }
    }
    return text;
}

bool blank(const std::string &text, size_t from)
{
    return text.find_first_not_of(' ', from) == std::string::npos;
}

// Rules drawn with characters ("-----", "=-=-=-=") are noise to a listener:
// a run of four or more of these characters becomes one space.
std::string without_rules(const std::string &text)
{
    static const char rule_chars[] = "-=_*~#+";
    std::string out;
    for (size_t i = 0; i < text.size();) {
        size_t run = i;
        // The text[run] test stops at a NUL byte, which strchr would otherwise find as the
        // terminator of rule_chars.
        while (run < text.size() && text[run] && strchr(rule_chars, text[run]))
            run++;
        // Characters may be mixed within a run: "ab=-=-cd" becomes "ab cd", while "a--b" keeps its
        // short run as it is.
        if (run - i >= 4) {
            out += ' ';
            i = run;
        } else if (run > i) {
            out.append(text, i, run - i);
            i = run;
        } else {
            out += text[i++];
        }
    }
    return out;
}

}  // namespace

void xirr_speech_lines::feed(const char *bytes, size_t length, xirr_speech_priority priority)
{
    // A call that starts a fresh piece gives it its own priority, because nothing of line_ is left
    // unsaid; text that continues a half-said line keeps the priority the line already had.
    if (length > 0 && line_.size() == said_)
        line_priority_ = priority;
    for (size_t i = 0; i < length; i++) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        switch (state_) {
        case state::escape:
            // After ESC, '[' opens a control sequence and ']' an operating-system command; any
            // other byte ends a two-byte escape and is dropped.
            state_ = c == '[' ? state::csi : c == ']' ? state::string : state::text;
            continue;
        case state::csi:
            // Parameter bytes are dropped up to the final byte in 0x40–0x7E, so "\x1b[1;31m" ends
            // at 'm'.
            if (c >= 0x40 && c <= 0x7E)
                state_ = state::text;
            continue;
        case state::string:   // an operating-system command, up to BEL or ESC
            // An ESC here goes to the escape state so that the terminator ESC '\' is eaten whole,
            // its backslash being the dropped byte after ESC.
            if (c == 0x07 || c == 0x1B)
                state_ = c == 0x1B ? state::escape : state::text;
            continue;
        case state::text:
            break;
        }
        if (c == 0x1B) {
            state_ = state::escape;
        } else if (c == '\n') {
            end_line();
            line_priority_ = priority;
        } else if (c == '\t') {
            line_ += ' ';
        } else if (c >= 0x20 && c != 0x7F) {
            line_ += static_cast<char>(c);
            grew_ = true;
            // The cut part is pushed now and the following bytes start a new line_ with the same
            // priority.
            if (line_.size() >= max_line_chars)
                end_line();
        }
    }
}

void xirr_speech_lines::end_line()
{
    // Only the part after said_ goes out, so a prompt already let out by take is not repeated:
    // with "HP 10>" said, a later " look\n" pushes just "look".
    push(line_.substr(said_), line_priority_);
    line_.clear();
    said_ = 0;
    grew_ = false;
}

void xirr_speech_lines::push(std::string text, xirr_speech_priority priority)
{
    // Rules go first, so a line made only of a rule trims to nothing and is skipped.
    text = without_rules(text);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    text = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    // When pending_ is full the oldest line gives way; the log line is written only for the first
    // skip since the last take.
    if (pending_.size() >= max_pending) {
        pending_.pop_front();
        if (skipped_++ == 0)
            xirr_debug_printf("xirr_speech_lines: more text than can be said; lines skipped\n");
    }
    pending_.push_back({valid_utf8(std::move(text)), priority});
}

std::vector<xirr_spoken_line> xirr_speech_lines::take()
{
    // A partial line goes out only when no byte was added since the previous take, that is, after
    // a whole tick without growth, and when something non-blank lies past said_. Moving said_ to
    // the end makes later additions a separate line.
    if (!grew_ && !blank(line_, said_)) {
        push(line_.substr(said_), line_priority_);
        said_ = line_.size();
    }
    // Reset so that the next take can tell whether the line stood still for a full tick.
    grew_ = false;
    std::vector<xirr_spoken_line> lines;
    if (pending_.empty())
        return lines;
    // The count of skipped lines comes first and is said with priority.
    if (skipped_ > 0)
        lines.push_back({std::to_string(skipped_) + " lines skipped", XIRR_SPEECH_IMPORTANT});
    skipped_ = 0;
    lines.insert(lines.end(), std::make_move_iterator(pending_.begin()),
                 std::make_move_iterator(pending_.end()));
    pending_.clear();
    return lines;
}

void xirr_speech_lines::clear()
{
    pending_.clear();
    skipped_ = 0;
    // Marking all of line_ as said keeps the current prompt from being let out later by take or
    // end_line.
    said_ = line_.size();
    grew_ = false;
}
