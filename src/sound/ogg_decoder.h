#pragma once
// Decodes a whole Ogg Vorbis file into memory with Tremor, the integer
// decoder: signed 16-bit native-endian samples, interleaved when there are
// several channels. The size comes from the stream's own length and is
// checked against the caller's limit before anything is allocated.

#include <memory>

enum {
    XIRR_OGG_OK = 0,
    XIRR_OGG_CANNOT_OPEN = 1,
    XIRR_OGG_BAD_FORMAT = 2,   // not Ogg Vorbis, no stream information, damaged stream
    XIRR_OGG_TOO_LARGE = 3,    // longer than the limit, or a limit below 1024
};

struct xirr_decoded_sound {
    std::unique_ptr<unsigned char[]> data;
    long size = 0;       // bytes actually decoded, at most the limit
    long rate = 0;       // samples per second
    int channels = 0;
};

// Decodes path into *out with at most limit bytes of samples. Returns one of
// the values above; out's data is set only for XIRR_OGG_OK. Every failure is
// logged. A stream that ends early or runs long is kept as decoded (logged).
int xirr_ogg_decode_from_file_to_memory(const char *path, long limit, xirr_decoded_sound *out);
