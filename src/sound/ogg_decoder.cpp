/*
 * Decodes in three stages: opens the file and hands it to Tremor, reads the stream's length and
 * channel count and checks the byte size against the limit, then allocates that size once and
 * fills it with ov_read in 4096-byte blocks. vorbis_file_guard clears the Tremor stream on every
 * return after a successful open, and out is written only at the end.
 */
#include "sound/ogg_decoder.h"

#include "foundation/debug_log.h"

#include <tremor/ivorbisfile.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

constexpr int read_block = 4096;

// Closes the Tremor stream (and with it the file) on every way out.
struct vorbis_file_guard {
    OggVorbis_File file;
    bool open = false;
    ~vorbis_file_guard()
    {
        if (open)
            ov_clear(&file);
    }
};

void warn(const char *message)
{
    xirr_debug_log(message, XIRR_LOG_MALFORMED);
}

}  // namespace

int xirr_ogg_decode_from_file_to_memory(const char *path, long limit, xirr_decoded_sound *out)
{
    if (limit < 1024) {
        xirr_debug_log("xirr_ogg_decode_from_file_to_memory() - max size smaller than 1024 bytes.",
                       XIRR_LOG_OP_FAILED);
        return XIRR_OGG_TOO_LARGE;
    }
    FILE *f = fopen(path, "rb");
    if (!f) {
        if (xirr_debug_class_enabled(XIRR_LOG_MALFORMED))
            xirr_debug_printf("Warning in xirr_ogg_decode_from_file_to_memory() - unable to open file '%s'.\n",
                              path);
        return XIRR_OGG_CANNOT_OPEN;
    }
    vorbis_file_guard vf;
    if (ov_open(f, &vf.file, nullptr, 0) != 0) {
        // A failed ov_open leaves the file with the caller, so it is closed here; the guard is not
        // yet marked open.
        fclose(f);
        warn("Warning in xirr_ogg_decode_from_file_to_memory() - not an Ogg bitstream?");
        return XIRR_OGG_BAD_FORMAT;
    }
    vf.open = true;   // the stream owns the file from here on
    // Seeks to the first sample so that decoding starts at the beginning.
    if (ov_pcm_seek(&vf.file, 0) != 0) {
        warn("Warning in xirr_ogg_decode_from_file_to_memory() - not an Ogg bitstream?");
        return XIRR_OGG_BAD_FORMAT;
    }
    vorbis_info *info = ov_info(&vf.file, -1);
    const ogg_int64_t samples = ov_pcm_total(&vf.file, -1);
    // A negative length or channel count is damage, not a size to allocate.
    if (!info || info->channels < 1 || samples < 0) {
        warn("Warning in xirr_ogg_decode_from_file_to_memory() - unable to fetch vfile info.");
        return XIRR_OGG_BAD_FORMAT;
    }
    const int64_t frame_bytes = int64_t(info->channels) * 2;
    // Dividing the limit avoids overflowing the product: with a limit of 1,000,000 and two
    // channels (4 bytes a frame) at most 250,000 samples pass, and 250,001 is refused.
    if (samples > limit / frame_bytes) {
        // The logged estimate saturates at INT64_MAX instead of overflowing.
        const int64_t estimate = samples > INT64_MAX / frame_bytes ? INT64_MAX : samples * frame_bytes;
        if (xirr_debug_class_enabled(XIRR_LOG_MALFORMED))
            xirr_debug_printf("Warning in xirr_ogg_decode_from_file_to_memory() - file is too large for "
                              "constraint, estimated size %" PRId64 ".\n", estimate);
        return XIRR_OGG_TOO_LARGE;
    }
    // Fits in a long because it is at most the limit.
    const long expected = long(samples * frame_bytes);
    // At least one byte is allocated so an empty stream still yields a buffer; nothrow turns an
    // allocation failure into a null pointer instead of an exception.
    std::unique_ptr<unsigned char[]> data(new (std::nothrow) unsigned char[expected > 0 ? expected : 1]);
    if (!data) {
        xirr_debug_log("Error in xirr_ogg_decode_from_file_to_memory() - out of memory.", XIRR_LOG_CREATE_FAILED);
        return XIRR_OGG_TOO_LARGE;
    }

    long total = 0;
    char block[read_block];
    while (total < expected) {
        int bitstream = 0;
        // ov_read returns the bytes decoded, 0 at the end of the stream and a negative value on a
        // damaged one; the logical stream number written to bitstream is not used.
        long got = ov_read(&vf.file, block, read_block, &bitstream);
        if (got == 0)
            break;
        if (got < 0) {
            warn("Warning in xirr_ogg_decode_from_file_to_memory() - error in ogg bitstream.");
            return XIRR_OGG_BAD_FORMAT;
        }
        if (got > expected - total) {
            if (xirr_debug_class_enabled(XIRR_LOG_PROTOCOL))
                xirr_debug_printf("Warning in xirr_ogg_decode_from_file_to_memory() - read data past end of "
                                  "buffer?  Got %ld, expected %ld.\n", total + got, expected);
            // Bytes beyond the expected size are dropped, so the copy never passes the buffer's
            // end.
            got = expected - total;
        }
        memcpy(data.get() + total, block, size_t(got));
        total += got;
    }
    if (total != expected && xirr_debug_class_enabled(XIRR_LOG_PROTOCOL))
        xirr_debug_printf("Warning in xirr_ogg_decode_from_file_to_memory() - done reading, total size %ld, "
                          "expected %ld.\n", total, expected);
    out->data = std::move(data);
    // The byte count actually decoded, which is below expected when the stream ended early.
    out->size = total;
    out->rate = info->rate;
    out->channels = info->channels;
    return XIRR_OGG_OK;
}
