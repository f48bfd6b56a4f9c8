#pragma once
// xirr_line_review: the screen-reader mode's review of the scrollback, a
// cursor the player moves line by line with keys while typing goes on.
// Blank lines are passed over. Until the player moves it the cursor stands
// after the last line, and it goes back there when the scrollback is
// cleared under it.

#include <string>

// The lines being reviewed, first to last.
class xirr_line_source {
public:
    virtual int line_count() const = 0;
    virtual std::string line(int index) const = 0;

protected:
    ~xirr_line_source() = default;
};

class xirr_line_review {
public:
    enum move { previous, current, next, last };

    // Moves the cursor and answers what to say: the line, "Top: " or
    // "Bottom: " before it when the cursor could not move further, or
    // "No text" for an empty scrollback.
    std::string read(const xirr_line_source &source, move step);

private:
    int position_ = -1;   // the line under the cursor; -1 after the last
};
