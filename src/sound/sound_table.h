#pragma once
// The sound table: one entry per effect key, created on first request and
// kept for the life of the table (new entries at the front). Keys come from
// the server's effect names, so the number of entries is capped: past the cap
// a key not yet in the table gets no entry.

#include "sound/sound_entry.h"

#include <cstddef>
#include <mutex>

class xirr_sound_table {
public:
    static constexpr size_t max_entries = 1024;

    xirr_sound_table() = default;
    ~xirr_sound_table();
    xirr_sound_table(const xirr_sound_table &) = delete;
    xirr_sound_table &operator=(const xirr_sound_table &) = delete;

    // The entry of key, created (state not loaded, no data) when missing;
    // null when the table is full and key is new.
    xirr_sound_entry *find_or_create(const char *key);

private:
    std::mutex mutex_;   // guards the list
    xirr_sound_entry *first_ = nullptr;
    size_t count_ = 0;
};
