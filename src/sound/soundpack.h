#pragma once
// The sound pack: effects by name, played when the server asks ("sound"
// tag) or the user tests one ("//soundtest"). An effect name maps to the
// Ogg Vorbis file D/soundpack/NAME.ogg under the per-user directory D; a
// user's file D/soundpack/custom/BASE.ogg overrides it (BASE: the name after
// its first "/"). A file is decoded once, on its first request, and stays in
// memory; a file that fails to decode is never tried again, a missing one is
// looked for again on every request. At most three playouts of one effect
// run at a time.
//
// User-interface thread only. The mixer's playouts hold entries of this
// pack's table, so the pack destroys the mixer's sources when it goes; the
// mixer must outlive the pack.

#include "sound/sound_table.h"

#include <cstddef>
#include <string>

class xirr_mixer;

class xirr_soundpack {
public:
    // Decoded bytes per file: ten seconds of 16-bit stereo at 44100 Hz.
    static constexpr long decode_limit = 1764000;
    static constexpr long accepted_rate = 44100;
    static constexpr int max_playouts = 3;

    // directory: the per-user directory (copied).
    xirr_soundpack(xirr_mixer &mixer, const char *directory);
    ~xirr_soundpack();
    xirr_soundpack(const xirr_soundpack &) = delete;
    xirr_soundpack &operator=(const xirr_soundpack &) = delete;

    // A "sound" payload: its first word (up to a blank, tab or newline) is
    // the effect to play; the rest is ignored. Refused names, missing or
    // broken files and a fourth playout are logged and play nothing.
    void parse_audio_tag(const char *payload, size_t length);

    // The loaded entry of effect name, loading it when needed; null when
    // there is no usable file (or the name is refused, or the table full).
    xirr_sound_entry *get_sound_data(const char *name);

    // Decodes the file at path into entry. Returns 0 when the file cannot be
    // opened (entry unchanged), else 1 with the entry loaded (state 3) or
    // failed (state 99).
    static int load_from_file(xirr_sound_entry &entry, const char *path);

private:
    xirr_mixer &mixer_;
    std::string directory_;
    xirr_sound_table table_;
};
