#pragma once
// What the status bar is told: the server's "skystate" and "icons"
// payloads, and the ping answers it averages. No toolkit.
//
// Payloads come from the server and are never trusted. Integer fields are
// read as payload_fields.h says; the minute is any such integer: the sky keeps the
// colours of what it is given and places sun, moon and stars by it modulo a
// day (sky_painter.h).

#include <cstddef>
#include <string>

constexpr int xirr_status_icon_count = 5;
constexpr size_t xirr_status_max_time_text = 5999;
constexpr int xirr_minutes_per_day = 1440;

struct xirr_sky_state {
    int outdoors = 0;
    int sky_visible = 0;
    int overcast = 0;
    int terrain = 0;      // stored only
    int minute = 0;       // minutes since in-game midnight, normally 0..1439
    std::string time_text;   // at most xirr_status_max_time_text characters
};

// Parses a "skystate" payload: a word of three flag characters (read left
// to right up to the first that is neither '0' nor '1'; the rest count 0),
// the terrain, the minute, then the rest of the line as the time text
// (possibly empty). Returns 1 and fills *state, or 0 when the terrain or the
// minute is not an integer: then the message naming the bad field is logged
// at debug level 2 and *state is left alone.
int xirr_parse_sky_state(const char *payload, size_t length, xirr_sky_state *state);

// Parses an "icons" payload: icon i is on when character i exists and is
// '1'. Characters past the fifth are ignored.
void xirr_parse_icons(const char *payload, size_t length, int on[xirr_status_icon_count]);

// The sky's tooltip for a state (what can be seen of the sky from here).
const char *xirr_sky_tooltip(const xirr_sky_state &state);

// The mean of the last four round-trip times.
class xirr_ping_average {
public:
    static constexpr int samples = 4;

    // Stores ms in the next ring slot (0, 1, 2, 3, 0, ...) and recomputes the
    // mean (integer division) of the stored samples, in 64 bits.
    void add(int ms);
    void reset() { *this = xirr_ping_average(); }
    int count() const { return count_; }
    int average() const { return average_; }

private:
    int average_ = 0;
    int count_ = 0;
    int next_ = 0;
    int sample_[samples] = {};
};
