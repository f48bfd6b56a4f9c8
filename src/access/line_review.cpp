/*
 * Steps a review cursor through the non-blank lines of a line source and returns the text to
 * speak. read first takes back a position the source no longer holds, then finds the last
 * non-blank line, then moves according to the step.
 */
#include "access/line_review.h"

namespace {

bool blank(const std::string &text)
{
    return text.find_first_not_of(' ') == std::string::npos;
}

// The first non-blank line from index in direction step (+1 or -1), or -1.
int find_text(const xirr_line_source &source, int index, int step)
{
    // Stops at either end without wrapping; -1 means nothing was found.
    for (int i = index; i >= 0 && i < source.line_count(); i += step)
        if (!blank(source.line(i)))
            return i;
    return -1;
}

}  // namespace

std::string xirr_line_review::read(const xirr_line_source &source, move step)
{
    const int count = source.line_count();
    // A position beyond a source that has shrunk resets the cursor to after the last line.
    if (position_ >= count)
        position_ = -1;
    const int last_text = find_text(source, count - 1, -1);
    if (last_text < 0) {
        position_ = -1;
        return "No text";
    }
    // After the last line, "previous" searches from count - 1 and so reaches the last non-blank
    // line.
    const int at = position_ < 0 ? count : position_;
    std::string prefix;
    int found = at;
    switch (step) {
    case previous:
        found = find_text(source, at - 1, -1);
        if (found < 0) {
            prefix = "Top: ";
            found = find_text(source, 0, 1);
        }
        break;
    case next:
        // A cursor already after the last line cannot go further, so it answers "Bottom: " with
        // the last text line.
        found = position_ < 0 ? -1 : find_text(source, at + 1, 1);
        if (found < 0) {
            prefix = "Bottom: ";
            found = last_text;
        }
        break;
    case current:
        // A cursor on a line that is now blank falls back to the last text line.
        if (position_ < 0 || blank(source.line(position_)))
            found = last_text;
        break;
    case last:
        found = last_text;
        break;
    }
    position_ = found;
    return prefix + source.line(found);
}
