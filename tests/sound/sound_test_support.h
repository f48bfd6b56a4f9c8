#pragma once
// Shared by the sound tests: entries filled with chosen samples, and the
// folder of real Ogg Vorbis files made at build time.

#include "sound/sound_entry.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace th_test {

inline std::string sound_file(const char *name)
{
    return std::string(TH_SOUND_FILES) + "/" + name;
}

// An entry loaded with samples (interleaved when channels is 2), cut to
// size bytes when size is not negative.
inline std::unique_ptr<xirr_sound_entry> entry_with(const std::vector<int16_t> &samples, int channels,
                                                    int size = -1)
{
    auto entry = std::make_unique<xirr_sound_entry>();
    const int bytes = int(samples.size() * 2);
    entry->data.reset(new unsigned char[bytes > 0 ? bytes : 1]);
    if (bytes)
        memcpy(entry->data.get(), samples.data(), size_t(bytes));
    entry->size = size < 0 ? bytes : size;
    entry->channels = channels;
    entry->state = xirr_sound_entry::loaded;
    return entry;
}

}  // namespace th_test
