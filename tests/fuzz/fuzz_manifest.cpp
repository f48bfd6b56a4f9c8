// Fuzzes the sound pack's manifests: the input is inflated and split into
// lines as the server's compressed manifest is (fed in blocks), and every
// line of it is also parsed on its own as a local manifest line. Every
// record that comes out must have a safe name and a size of 0 or more.
//
// The first byte picks the block size; the rest is the compressed manifest.
// Inputs that are not compressed still drive the line parser through the
// raw lines.

#include "foundation/debug_log.h"
#include "updater/manifest_line.h"
#include "updater/remote_manifest.h"

#include "fuzz_require.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(const xirr_manifest_record &record)
{
    require(record.size >= 0);
    require(xirr_manifest_name_is_safe(record.name));
    require(record.hash.size() >= 10);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    xirr_debug_level = 0;
    size_t block = 1 + data[0];
    const uint8_t *bytes = data + 1;
    size_t length = size - 1;

    xirr_remote_manifest_reader reader;
    int ok = 1;
    for (size_t at = 0; at < length && ok; at += block)
        ok = reader.feed(bytes + at, static_cast<int>(length - at < block ? length - at : block));
    if (ok && reader.finish()) {
        for (const xirr_manifest_record &record : reader.records())
            check(record);
    } else {
        require(reader.records().empty());
    }

    size_t start = 0;
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || bytes[i] == '\n') {
            xirr_manifest_record record;
            if (xirr_parse_manifest_line(reinterpret_cast<const char *>(bytes + start), i - start, "fuzz", &record)
                == XIRR_MANIFEST_RECORD)
                check(record);
            start = i + 1;
        }
    }
    return 0;
}
