#pragma once
// The mixer: the sounds playing now and the one-sample mix the audio
// callback asks for.
//
// Two threads meet here. The user-interface thread adds sources, destroys
// finished ones and switches audio on and off; the audio callback thread
// mixes. The active list (new sources at the front) is read and changed only
// under its mutex, which the callback takes once per frame. A source that
// ends is moved, still inside that lock, to the finished list under the
// second mutex: it is destroyed later on the user-interface thread, because
// destruction takes its entry's mutex and frees memory. The callback side
// (mix_sample, fill) allocates nothing, frees nothing and uses integers only.

#include "sound/sound_source.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

// Compresses a sum of samples into 16 bits with a continuous curve of
// straight segments: values within +-16383 pass unchanged, louder ones are
// shifted down further the louder they are, and the result never passes
// +-32767. Arithmetic right shifts round towards minus infinity.
inline int32_t xirr_soft_clip(int32_t a)
{
    if (a >= 0) {
        if (a <= 16383) return a;
        if (a <= 32767) return (a >> 2) + 12288;
        if (a <= 65535) return (a >> 3) + 16384;
        if (a <= 131071) return (a >> 4) + 20480;
        if (a <= 262143) return (a >> 5) + 24576;
        return 32767;
    }
    if (a >= -16383) return a;
    if (a >= -32767) return (a >> 2) - 12288;
    if (a >= -65535) return (a >> 3) - 16384;
    if (a >= -131071) return (a >> 4) - 20480;
    if (a >= -262143) return (a >> 5) - 24575;
    return -32767;
}

class xirr_mixer {
public:
    xirr_mixer() = default;
    // Destroys every source; the audio stream must be stopped by then.
    ~xirr_mixer();
    xirr_mixer(const xirr_mixer &) = delete;
    xirr_mixer &operator=(const xirr_mixer &) = delete;

    // --- User-interface thread ---

    // Puts source at the front of the active list, then reaps. While audio
    // is off the reap destroys it at once, so callers need not check.
    void add_sound_source(std::unique_ptr<xirr_sound_source> source);
    // While audio is off, destroys every active source; then destroys every
    // finished one.
    void reap_finished_sources();
    // Destroys every source, active and finished.
    void destroy_all_sources();

    // Audio enabled: set before the stream opens, cleared when it stops or
    // fails to start. Startup in progress: set once the stream started,
    // cleared by the first callback.
    void set_enabled(int on) { enabled_.store(on != 0); }
    int enabled() const { return enabled_.load(); }
    void set_startup_in_progress(int on) { startup_.store(on != 0); }
    int startup_in_progress() const { return startup_.load(); }

    // --- Audio callback thread ---

    // One stereo frame: every active source's next sample summed in 32 bits
    // and soft-clipped; sources that ended move to the finished list.
    void mix_sample(int16_t *left, int16_t *right);
    // The callback's work: frames interleaved stereo frames into out, then
    // clears startup in progress. Returns 1 while audio is enabled (the
    // stream continues), 0 once it is off (the stream completes).
    int fill(int16_t *out, unsigned long frames);

private:
    static void destroy_list(xirr_sound_source *list);

    std::mutex active_mutex_;     // guards active_
    std::mutex finished_mutex_;   // guards finished_; taken inside active_mutex_ by the callback
    xirr_sound_source *active_ = nullptr;
    xirr_sound_source *finished_ = nullptr;
    std::atomic<int> enabled_{0};
    std::atomic<int> startup_{0};
};
