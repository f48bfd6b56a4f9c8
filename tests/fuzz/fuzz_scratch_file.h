#pragma once
// For targets whose parser reads a file: one scratch file per process, made
// at first use and removed when the process ends; each input is written to
// it whole before the parser opens it.

#include "fuzz_require.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

inline const std::string &fuzz_scratch_file(const uint8_t *data, size_t size)
{
    struct scratch {
        std::string path;
        scratch()
        {
            char name[] = "/tmp/fuzz_input_XXXXXX";
            const int fd = mkstemp(name);
            require(fd >= 0);
            close(fd);
            path = name;
        }
        ~scratch() { unlink(path.c_str()); }
    };
    static const scratch file;
    FILE *f = fopen(file.path.c_str(), "wb");
    require(f != nullptr);
    require(fwrite(data, 1, size, f) == size);
    fclose(f);
    return file.path;
}
