/*
 * Parses the status bar's "skystate" and "icons" payloads with a small cursor that never reads
 * past the given length, picks the sky's tooltip from its three flags, and keeps a ring of
 * round-trip times whose mean is recomputed on each add. The sky parse fills a local state and
 * moves it into the caller's only after both integers were read, so a payload with a bad field
 * leaves the old state in place.
 */
#include "widgets/status_messages.h"

#include "foundation/debug_log.h"
#include "widgets/payload_fields.h"

namespace {

// A cursor over the payload.
struct reader {
    const char *p;
    const char *end;

    void skip_blanks()
    {
        while (p < end && xirr_is_blank(*p))
            ++p;
    }
    void skip_word()
    {
        while (p < end && !xirr_is_blank(*p))
            ++p;
    }
    int integer(int *value)
    {
        skip_blanks();
        return xirr_read_int_field(&p, end, value);
    }
};

void log_bad_field(const char *what)
{
    if (xirr_debug_level >= 2)
        xirr_debug_printf("xirr_status_bar::update_sky_display() - bad value for %s.\n", what);
}

}  // namespace

int xirr_parse_sky_state(const char *payload, size_t length, xirr_sky_state *state)
{
    // A null payload gets an empty range, so every read below stops at once and the terrain read
    // fails.
    reader in{payload, payload + (payload ? length : 0)};
    xirr_sky_state parsed;
    in.skip_blanks();
    int *flags[3] = {&parsed.outdoors, &parsed.sky_visible, &parsed.overcast};
    // Example: "10x 3 600" sets outdoors to 1 and sky_visible to 0, stops at 'x' with overcast
    // left 0, and skip_word then drops the rest of the word.
    for (int i = 0; i < 3 && in.p < in.end && (*in.p == '0' || *in.p == '1'); ++i, ++in.p)
        *flags[i] = *in.p == '1';
    in.skip_word();
    if (!in.integer(&parsed.terrain)) {
        log_bad_field("terrain field");
        return 0;
    }
    if (!in.integer(&parsed.minute)) {
        log_bad_field("current_minute");
        return 0;
    }
    // Only spaces and tabs are skipped here, so a newline right after the minute gives an empty
    // time text.
    while (in.p < in.end && (*in.p == ' ' || *in.p == '\t'))
        ++in.p;
    const char *text = in.p;
    // The text ends at a newline, a NUL, the payload's end or after xirr_status_max_time_text
    // characters, whichever comes first.
    while (in.p < in.end && *in.p != '\n' && *in.p != '\0' &&
           (size_t)(in.p - text) < xirr_status_max_time_text)
        ++in.p;
    parsed.time_text.assign(text, in.p - text);
    *state = std::move(parsed);
    return 1;
}

void xirr_parse_icons(const char *payload, size_t length, int on[xirr_status_icon_count])
{
    for (int i = 0; i < xirr_status_icon_count; ++i)
        on[i] = payload && (size_t)i < length && payload[i] == '1';
}

const char *xirr_sky_tooltip(const xirr_sky_state &s)
{
    if (!s.sky_visible)
        return "You can't see the sky from here.";
    if (s.overcast)
        return s.outdoors ? "It is cloudy and overcast." : "You can see the overcast sky from here.";
    return s.outdoors ? "The sky is clear." : "You can see the clear sky from here.";
}

void xirr_ping_average::add(int ms)
{
    sample_[next_] = ms;
    // Example: the fifth add overwrites slot 0 while count_ stays at 4, so the mean covers only
    // the last four; count_ is raised before dividing, so it is never zero there.
    next_ = (next_ + 1) % samples;
    if (count_ < samples)
        ++count_;
    int64_t sum = 0;
    for (int i = 0; i < count_; ++i)
        sum += sample_[i];
    average_ = (int)(sum / count_);
}
