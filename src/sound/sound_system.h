#pragma once
// Everything the main window holds for sound: the mixer, the sound pack and
// the audio output. User-interface thread only.

#include "sound/audio_output.h"
#include "sound/mixer.h"
#include "sound/soundpack.h"

#include <cstddef>

class xirr_sound_system {
public:
    // directory: the per-user directory that holds "soundpack".
    explicit xirr_sound_system(const char *directory);
    // Stops the stream before the pack and the mixer go.
    ~xirr_sound_system();
    xirr_sound_system(const xirr_sound_system &) = delete;
    xirr_sound_system &operator=(const xirr_sound_system &) = delete;

    int start_audio() { return output_.start_audio(); }
    void stop_audio() { output_.stop_audio(); }
    void release_audio() { output_.release_audio(); }
    // A "sound" tag's payload, or the argument of "//soundtest".
    void play(const char *payload, size_t length) { soundpack_.parse_audio_tag(payload, length); }
    // The click of a button press.
    void play_click();
    // The bump of a move into a wall.
    void play_bump();

private:
    xirr_mixer mixer_;
    xirr_soundpack soundpack_;   // destroys mixer_'s playouts, which hold its entries
    xirr_audio_output output_;   // its callback runs mixer_
};
