// Fuzzes the sound pack with one input read two ways. As a "sound" payload:
// a name that is accepted must stay inside the sound pack, both as its
// normal file and as its custom override. As a file of the pack: decoding
// it must end in a loaded entry within the limit (one or two channels at
// 44100 Hz) or a failed one, never a crash or an unbounded allocation.

#include "foundation/debug_log.h"
#include "sound/sound_entry.h"
#include "sound/sound_name.h"
#include "sound/soundpack.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

bool inside(const std::string &root, const std::string &path)
{
    const std::string normal = std::filesystem::path(path).lexically_normal().string();
    return normal.compare(0, root.size(), root) == 0;
}

void check_name(const std::string &payload)
{
    const std::string name = payload.substr(0, payload.find_first_of(" \t\n"));
    if (name.find('\0') != std::string::npos || !xirr_sound_name_acceptable(name.c_str()))
        return;
    const std::string root = "/pack/soundpack/";
    require(inside(root, root + name + ".ogg"));
    require(inside(root + "custom/", root + "custom/" + xirr_sound_custom_base(name.c_str()) + ".ogg"));
}

// The file each input is written to, removed when the process ends.
struct scratch {
    std::string path;
    scratch()
    {
        char name[] = "/tmp/fuzz_soundpack_XXXXXX";
        const int fd = mkstemp(name);
        require(fd >= 0);
        close(fd);
        path = name;
    }
    ~scratch() { unlink(path.c_str()); }
};

const std::string &scratch_file()
{
    static const scratch file;
    return file.path;
}

void check_file(const uint8_t *data, size_t size)
{
    FILE *f = fopen(scratch_file().c_str(), "wb");
    require(f != nullptr);
    require(fwrite(data, 1, size, f) == size);
    fclose(f);
    xirr_sound_entry entry;
    require(xirr_soundpack::load_from_file(entry, scratch_file().c_str()) == 1);
    if (entry.state == xirr_sound_entry::loaded) {
        require(entry.data != nullptr);
        require(entry.channels == 1 || entry.channels == 2);
        require(entry.size >= 0 && entry.size <= xirr_soundpack::decode_limit);
    } else {
        require(entry.state == xirr_sound_entry::failed);
        require(entry.data == nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    xirr_debug_level = 0;
    check_name(std::string(reinterpret_cast<const char *>(data), size));
    check_file(data, size);
    return 0;
}
