#pragma once
// One effect of the sound table: its decoded samples, where they came from,
// and how many playouts hold it. The samples never change once the entry is
// loaded, so playouts read them without a lock; the usage counter has a mutex
// of its own because the mixer thread's playouts end and release it.

#include <memory>
#include <mutex>
#include <string>

struct xirr_sound_entry {
    enum : int { not_loaded = 0, loaded = 3, loaded_custom = 5, failed = 99 };

    std::unique_ptr<unsigned char[]> data;   // signed 16-bit native samples, interleaved when stereo
    int size = 0;                            // bytes of data
    int channels = 0;                        // 1 or 2 once loaded
    std::string key;                         // "soundpack/" + name + ".ogg"
    int state = not_loaded;                  // one of the values above; 99 is never retried
    xirr_sound_entry *next = nullptr;        // the table's list link

    // A playout starts or ends (any thread).
    void acquire();
    void release();
    // Playouts running now.
    int usage() const;

private:
    mutable std::mutex usage_mutex_;
    int usage_ = 0;
};
