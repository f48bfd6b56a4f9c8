// The sound pack: loading with its checks and softened ends, the custom
// override, retries, refused names and the playout limit.
#include "sound/soundpack.h"
#include "sound/mixer.h"
#include "sound/sound_name.h"
#include "sound/sound_table.h"
#include "sound/ogg_decoder.h"
#include "captured_log.h"
#include "sound_test_support.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

using testing::HasSubstr;
using testing::Not;
using th_test::sound_file;

// Each test gets its own scratch folder, mixer and pack, so files installed by one test are never
// seen by another.
class SoundpackTest : public ::testing::Test {
protected:
    // Copies a test file to D/soundpack/relative.
    void install(const char *file, const std::string &relative)
    {
        const std::filesystem::path target = dir / ("soundpack/" + relative);
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(sound_file(file), target,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    th_test::scratch_dir dir;
    xirr_mixer mixer;
    // Declared last because members are built in declaration order and the pack takes both dir's
    // path and the mixer.
    xirr_soundpack pack{mixer, dir.path().c_str()};
};

// load_from_file returns 1 whenever the file opened, even if its contents were refused; only a
// missing file returns 0 and leaves the entry not_loaded.
TEST_F(SoundpackTest, LoadsAcceptedFilesAndRefusesTheOthers)
{
    struct load_case {
        const char *file;
        int result;
        int state;
        int channels;
        const char *logged;
    } cases[] = {
        {"mono.ogg", 1, xirr_sound_entry::loaded, 1, ""},
        {"stereo.ogg", 1, xirr_sound_entry::loaded, 2, ""},
        {"rate22050.ogg", 1, xirr_sound_entry::failed, 0, "' had unusable sample rate 22050.\n"},
        {"three_channels.ogg", 1, xirr_sound_entry::failed, 0, "' had unusable channel count 3.\n"},
        {"eleven_seconds.ogg", 1, xirr_sound_entry::failed, 0, "' exceeds available decode space.\n"},
        {"not_ogg.ogg", 1, xirr_sound_entry::failed, 0, "Error in xirr_soundpack::load_from_file() - bad file format for '"},
        {"truncated.ogg", 1, xirr_sound_entry::failed, 0, "bad file format"},
        {"missing.ogg", 0, xirr_sound_entry::not_loaded, 0, ""},
    };
    for (const auto &c : cases) {
        captured_log log(2);
        xirr_sound_entry entry;
        EXPECT_EQ(xirr_soundpack::load_from_file(entry, sound_file(c.file).c_str()), c.result) << c.file;
        EXPECT_EQ(entry.state, c.state) << c.file;
        EXPECT_EQ(entry.channels, c.channels) << c.file;
        // An entry holds data only in the loaded state; every refusal leaves data null.
        EXPECT_EQ(entry.data != nullptr, c.state == xirr_sound_entry::loaded) << c.file;
        EXPECT_THAT(log.text(), HasSubstr(c.logged)) << c.file;
    }
}

TEST_F(SoundpackTest, SoftensBothEnds)
{
    // c is the fade length in values. Value k from either end becomes before × k / c, truncated,
    // so with c = 220 a value of 1000 at k = 110 becomes 500.
    struct { const char *file; int c; } cases[] = {{"mono.ogg", 220}, {"stereo.ogg", 441}};
    for (const auto &t : cases) {
        xirr_decoded_sound raw;
        ASSERT_EQ(xirr_ogg_decode_from_file_to_memory(sound_file(t.file).c_str(), 1764000, &raw), XIRR_OGG_OK);
        xirr_sound_entry entry;
        ASSERT_EQ(xirr_soundpack::load_from_file(entry, sound_file(t.file).c_str()), 1);
        ASSERT_EQ(entry.size, raw.size);
        const int16_t *before = reinterpret_cast<const int16_t *>(raw.data.get());
        const int16_t *after = reinterpret_cast<const int16_t *>(entry.data.get());
        const long n = entry.size / 2;
        for (long k = 0; k < t.c; ++k) {
            // The product is taken in int before narrowing, matching the loader's arithmetic.
            ASSERT_EQ(after[k], int16_t(before[k] * k / t.c)) << t.file << " value " << k;
            ASSERT_EQ(after[n - 1 - k], int16_t(before[n - 1 - k] * k / t.c)) << t.file << " end " << k;
        }
        for (long k = t.c; k < n - t.c; ++k)
            ASSERT_EQ(after[k], before[k]) << t.file << " middle " << k;
    }
}

// The custom file is tried first. The entry's key stays the normal path even when the custom file
// is what loaded.
TEST_F(SoundpackTest, CustomFileWinsOverTheNormalOne)
{
    captured_log log(3);
    install("stereo.ogg", "weather/rain.ogg");
    install("mono.ogg", "custom/rain.ogg");
    xirr_sound_entry *entry = pack.get_sound_data("weather/rain");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, xirr_sound_entry::loaded_custom);
    EXPECT_EQ(entry->channels, 1);
    EXPECT_EQ(entry->key, "soundpack/weather/rain.ogg");
    EXPECT_THAT(log.text(), HasSubstr("xirr_soundpack::get_sound_data() - got custom sound 'weather/rain'.\n"));

    // Without a custom file the normal one is used.
    install("stereo.ogg", "weather/snow.ogg");
    entry = pack.get_sound_data("weather/snow");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, xirr_sound_entry::loaded);
    EXPECT_EQ(entry->channels, 2);
    // A missing custom file is logged and the normal location is used instead.
    EXPECT_THAT(log.text(), HasSubstr("unable to open custom soundpack file 'soundpack/weather/snow.ogg'.  "
                                      "Falling back to normal locations.\n"));
    EXPECT_THAT(log.text(), HasSubstr("xirr_soundpack::get_sound_data() - loaded sound 'weather/snow'.\n"));
}

// A custom file that fails to decode also falls back, ending as loaded rather than loaded_custom.
TEST_F(SoundpackTest, BrokenCustomFileFallsBackToTheNormalOne)
{
    install("not_ogg.ogg", "custom/bell.ogg");
    install("mono.ogg", "ambient/bell.ogg");
    xirr_sound_entry *entry = pack.get_sound_data("ambient/bell");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->state, xirr_sound_entry::loaded);
}

// A missing file leaves nothing remembered, so the next request looks again. A file that failed to
// decode stays failed, and later requests return null even after the file is replaced.
TEST_F(SoundpackTest, MissingFileIsRetriedAndFailedOneNeverIs)
{
    captured_log log(3);
    EXPECT_EQ(pack.get_sound_data("ambient/bell"), nullptr);
    EXPECT_THAT(log.text(), HasSubstr("xirr_soundpack::get_sound_data() - file 'soundpack/ambient/bell.ogg' "
                                      "not found.\n"));
    install("mono.ogg", "ambient/bell.ogg");
    EXPECT_NE(pack.get_sound_data("ambient/bell"), nullptr);

    install("not_ogg.ogg", "combat/hit.ogg");
    EXPECT_EQ(pack.get_sound_data("combat/hit"), nullptr);
    EXPECT_THAT(log.text(), HasSubstr("xirr_soundpack::get_sound_data() - file 'soundpack/combat/hit.ogg' "
                                      "failed decode.\n"));
    install("mono.ogg", "combat/hit.ogg");
    EXPECT_EQ(pack.get_sound_data("combat/hit"), nullptr);
}

// Only the first word of the tag names the sound, and 25 is the tag's full length. Of four
// requests, three play and the fourth is refused, which usage() shows as three sources holding the
// entry.
TEST_F(SoundpackTest, PlaysTheFirstWordAtMostThreeTimesAtOnce)
{
    captured_log log(3);
    install("stereo.ogg", "weather/rain.ogg");
    mixer.set_enabled(1);
    for (int i = 0; i < 4; ++i)
        pack.parse_audio_tag("weather/rain falls softly", 25);
    xirr_sound_entry *entry = pack.get_sound_data("weather/rain");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->usage(), 3);
    EXPECT_THAT(log.text(), HasSubstr("xirr_soundpack::parse_audio_tag() - too many simultaneous playouts of "
                                      "'weather/rain'\n"));
    EXPECT_THAT(log.text(), HasSubstr("unable to open custom soundpack file 'soundpack/weather/rain.ogg'"));

    // Once one ends and is reaped, the next request plays again.
    int16_t l, r;
    // stereo.ogg is 176400 bytes, which is 44100 frames, so the extra call ends all three sources
    // and moves them to the finished list. The reap that comes with the next add frees them,
    // leaving only the new playout.
    for (int i = 0; i <= 44100; ++i)   // one second, and the call that ends them
        mixer.mix_sample(&l, &r);
    pack.parse_audio_tag("weather/rain", 12);
    EXPECT_EQ(entry->usage(), 1);
}

TEST_F(SoundpackTest, NoSoundLogsTheWholePayload)
{
    captured_log log(1);
    // The length covers the whole string, and the log quotes all of it rather than just the first
    // word.
    pack.parse_audio_tag("nothing/here at all", 19);
    EXPECT_EQ(log.text(), "xirr_soundpack::parse_audio_tag - no sound available for 'nothing/here at all'\n");
}

// Names from the server never lead outside the sound pack: a refused name
// opens no file, not even one that exists where it points.
TEST_F(SoundpackTest, RefusesNamesThatLeaveThePack)
{
    // The name is present both in the pack and in custom/, so any name that slipped through would
    // find a real file.
    install("mono.ogg", "ok.ogg");
    install("mono.ogg", "custom/ok.ogg");
    const std::string long_name(990, 'a');
    const char *names[] = {
        "../soundpack/ok", "/etc/passwd", "a/../ok", "a/..", "..", "x/../../ok", "bad\x01name",
        long_name.c_str(),
    };
    for (const char *name : names) {
        captured_log log(3);
        // Audio is enabled on each pass so that a refusal cannot come from audio being off.
        mixer.set_enabled(1);
        pack.parse_audio_tag(name, strlen(name));
        EXPECT_THAT(log.text(), HasSubstr("refused sound name")) << name;
        // Because get_sound_data never logs, the refusal happens before any lookup, and a direct
        // get_sound_data call refuses the name too.
        EXPECT_THAT(log.text(), Not(HasSubstr("get_sound_data"))) << name;
        EXPECT_EQ(pack.get_sound_data(name), nullptr) << name;
    }
    // Dots inside a component are fine.
    EXPECT_TRUE(xirr_sound_name_acceptable("..ok/.hidden/x..y/a.."));
}

// Filling the table to max_entries succeeds. A new key past the cap gets null, while an existing
// key still returns the same pointer it got first.
TEST(SoundTable, KeepsEntriesAndStopsAtItsCap)
{
    xirr_sound_table table;
    xirr_sound_entry *first = table.find_or_create("soundpack/0.ogg");
    for (size_t i = 1; i < xirr_sound_table::max_entries; ++i)
        ASSERT_NE(table.find_or_create(("soundpack/" + std::to_string(i) + ".ogg").c_str()), nullptr);
    EXPECT_EQ(table.find_or_create("soundpack/one-too-many.ogg"), nullptr);
    EXPECT_EQ(table.find_or_create("soundpack/0.ogg"), first);
}

}  // namespace
