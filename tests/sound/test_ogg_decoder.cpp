// Decoding real Ogg Vorbis files with Tremor: what comes out, and what is
// refused before anything is allocated.
#include "sound/ogg_decoder.h"
#include "captured_log.h"
#include "sound_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;
using th_test::sound_file;

// Each case decodes one file under a byte limit. A refused file must leave sound.data null, and an
// accepted one must report its rate, channel count and size while logging nothing.
TEST(OggDecoder, DecodesOrRefusesEachFile)
{
    struct decode_case {
        const char *file;
        long limit;
        int result;
        long rate;
        int channels;
        // Bytes of 16-bit samples. For example, mono.ogg gives 44100 frames × 1 channel × 2 bytes
        // = 88200, and the limit 1764000 equals 44100 × 2 channels × 2 bytes × 10.
        long size;
        const char *logged;
    } cases[] = {
        {"mono.ogg", 1764000, XIRR_OGG_OK, 44100, 1, 88200, ""},
        {"stereo.ogg", 1764000, XIRR_OGG_OK, 44100, 2, 176400, ""},
        {"rate22050.ogg", 1764000, XIRR_OGG_OK, 22050, 1, 44100, ""},
        {"three_channels.ogg", 1764000, XIRR_OGG_OK, 44100, 3, 26460, ""},
        {"eleven_seconds.ogg", 1764000, XIRR_OGG_TOO_LARGE, 0, 0, 0,
         "file is too large for constraint, estimated size 1940400."},
        {"stereo.ogg", 176399, XIRR_OGG_TOO_LARGE, 0, 0, 0, "estimated size 176400."},
        {"stereo.ogg", 1023, XIRR_OGG_TOO_LARGE, 0, 0, 0, "max size smaller than 1024 bytes."},
        {"not_ogg.ogg", 1764000, XIRR_OGG_BAD_FORMAT, 0, 0, 0, "not an Ogg bitstream?"},
        {"truncated.ogg", 1764000, XIRR_OGG_BAD_FORMAT, 0, 0, 0, "not an Ogg bitstream?"},
        {"missing.ogg", 1764000, XIRR_OGG_CANNOT_OPEN, 0, 0, 0, "unable to open file '"},
    };
    // Both stereo.ogg limits are refused from the estimate: 176399 is one byte under its 176400,
    // and 1023 is caught earlier by the 1024-byte floor.
    for (const auto &c : cases) {
        captured_log log(1);
        xirr_decoded_sound sound;
        const int result = xirr_ogg_decode_from_file_to_memory(sound_file(c.file).c_str(), c.limit, &sound);
        EXPECT_EQ(result, c.result) << c.file;
        EXPECT_THAT(log.text(), HasSubstr(c.logged)) << c.file;
        if (result != XIRR_OGG_OK) {
            EXPECT_EQ(sound.data, nullptr) << c.file;
            continue;
        }
        EXPECT_EQ(sound.rate, c.rate) << c.file;
        EXPECT_EQ(sound.channels, c.channels) << c.file;
        EXPECT_EQ(sound.size, c.size) << c.file;
        EXPECT_EQ(log.text(), "") << c.file;
    }
}

TEST(OggDecoder, StereoKeepsItsChannelsApart)
{
    // The stereo file's right channel is the left one inverted.
    xirr_decoded_sound sound;
    ASSERT_EQ(xirr_ogg_decode_from_file_to_memory(sound_file("stereo.ogg").c_str(), 1764000, &sound),
              XIRR_OGG_OK);
    // Values are interleaved left/right, so size / 2 counts values and the loop steps by whole
    // frames.
    const int16_t *v = reinterpret_cast<const int16_t *>(sound.data.get());
    long loud = 0;
    for (long i = 0; i + 1 < sound.size / 2; i += 2) {
        // Lossy coding keeps right close to the negated left, not equal to it, so the sum is
        // allowed up to 400.
        ASSERT_LE(std::abs(v[i] + v[i + 1]), 400) << "frame " << i / 2;
        loud += std::abs(v[i]) > 8000;
    }
    // Without enough loud frames, a near-silent decode would pass the sum check trivially.
    EXPECT_GT(loud, 1000);
}

}  // namespace
