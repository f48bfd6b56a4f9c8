// The mixer's sum and soft clipping, the life of sources between the two
// threads, and the callback's promise to allocate and free nothing.
#include "sound/mixer.h"
#include "sound_test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

namespace {

// Counts every allocation and free of the process while armed.
std::atomic<bool> counting{false};
std::atomic<int> allocations{0};
std::atomic<int> frees{0};

}  // namespace

// The replacements pair malloc with free; the compiler cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void *operator new(size_t size)
{
    if (counting)
        ++allocations;
    if (void *p = malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept
{
    if (counting && p)
        ++frees;
    free(p);
}

void operator delete(void *p, size_t) noexcept
{
    operator delete(p);
}

namespace {

using th_test::entry_with;

TEST(SoftClip, SegmentBoundaries)
{
    struct { int32_t in, out; } cases[] = {
        {0, 0}, {16383, 16383}, {16384, 16384}, {32767, 20479}, {32768, 20480}, {65535, 24575},
        {65536, 24576}, {131071, 28671}, {131072, 28672}, {262143, 32767}, {262144, 32767},
        {2000000000, 32767},
        {-16383, -16383}, {-16384, -16384}, {-32767, -20480}, {-32768, -20480}, {-65535, -24576},
        {-65536, -24576}, {-131071, -28672}, {-131072, -28671}, {-262143, -32767}, {-262144, -32767},
        {-2000000000, -32767},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xirr_soft_clip(c.in), c.out) << "input " << c.in;
}

TEST(SoftClip, IsContinuousAndStaysInSixteenBits)
{
    int32_t previous = xirr_soft_clip(-300000);
    for (int32_t a = -299999; a <= 300000; ++a) {
        const int32_t out = xirr_soft_clip(a);
        ASSERT_LE(std::abs(out - previous), 1) << "jump at " << a;
        ASSERT_LE(std::abs(out), 32767) << "at " << a;
        previous = out;
    }
}

// Mixes until the mixer is silent or limit frames pass; returns the frames
// in which at least one source counted, as (left, right) pairs.
std::vector<std::pair<int16_t, int16_t>> drain(xirr_mixer &mixer, int limit = 100000)
{
    std::vector<std::pair<int16_t, int16_t>> out;
    for (int i = 0; i < limit; ++i) {
        int16_t l, r;
        mixer.mix_sample(&l, &r);
        out.emplace_back(l, r);
    }
    while (!out.empty() && out.back().first == 0 && out.back().second == 0)
        out.pop_back();
    return out;
}

TEST(Mixer, SumsAndClipsAsTheTableSays)
{
    struct mix_case {
        const char *what;
        std::vector<std::vector<int16_t>> mono_sources;
        int16_t left;   // first frame
    } cases[] = {
        {"one source passes unchanged", {{1000}}, 1000},
        {"two sources add", {{1000}, {-300}}, 700},
        {"four full-scale sources", {{32767}, {32767}, {32767}, {32767}}, 28671},
        {"four full-scale negative sources", {{-32767}, {-32767}, {-32767}, {-32767}}, -28672},
        {"no source is silence", {}, 0},
    };
    for (const auto &c : cases) {
        std::vector<std::unique_ptr<xirr_sound_entry>> entries;
        xirr_mixer mixer;
        mixer.set_enabled(1);
        for (const auto &samples : c.mono_sources) {
            entries.push_back(entry_with(samples, 1));
            mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entries.back()));
        }
        int16_t l = 1, r = 1;
        mixer.mix_sample(&l, &r);
        EXPECT_EQ(l, c.left) << c.what;
        EXPECT_EQ(r, c.left) << c.what;
        mixer.destroy_all_sources();
    }
}

TEST(Mixer, PcmSourcesPlayWholeSamplesOnly)
{
    struct length_case {
        const char *what;
        int channels;
        std::vector<int16_t> samples;
        int size;      // bytes the entry claims
        size_t frames;
    } cases[] = {
        {"mono of 5 bytes", 1, {100, 200, 300}, 5, 2},
        {"mono of 6 bytes", 1, {100, 200, 300}, 6, 3},
        {"mono of 1 byte", 1, {100}, 1, 0},
        {"stereo of 7 bytes", 2, {100, -100, 200, -200}, 7, 1},
        {"stereo of 8 bytes", 2, {100, -100, 200, -200}, 8, 2},
        {"empty", 2, {}, 0, 0},
    };
    for (const auto &c : cases) {
        auto entry = entry_with(c.samples, c.channels, c.size);
        xirr_mixer mixer;
        mixer.set_enabled(1);
        if (c.channels == 1)
            mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
        else
            mixer.add_sound_source(std::make_unique<xirr_stereo_pcm_source>(*entry));
        auto frames = drain(mixer, 10);
        EXPECT_EQ(frames.size(), c.frames) << c.what;
        if (c.channels == 2 && c.frames) {
            EXPECT_EQ(frames[0].first, 100) << c.what;
            EXPECT_EQ(frames[0].second, -100) << c.what;
        }
        if (c.channels == 1 && c.frames) {
            EXPECT_EQ(frames.back().first, c.samples[c.frames - 1]) << c.what;
        }
    }
}

TEST(Mixer, SourcesAreDestroyedOnTheInterfaceThreadOnly)
{
    auto entry = entry_with({5, 6}, 1);
    xirr_mixer mixer;

    // Audio off: the reap after the add destroys the source at once.
    mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
    EXPECT_EQ(entry->usage(), 0);

    // Audio on: the source plays; once it ends it waits on the finished
    // list, still holding its entry, until the interface thread reaps it.
    mixer.set_enabled(1);
    mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
    mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
    EXPECT_EQ(entry->usage(), 2);
    EXPECT_EQ(drain(mixer, 5).size(), 2u);
    EXPECT_EQ(entry->usage(), 2);
    mixer.reap_finished_sources();
    EXPECT_EQ(entry->usage(), 0);

    // Stopping discards what still plays.
    mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
    mixer.destroy_all_sources();
    EXPECT_EQ(entry->usage(), 0);
}

TEST(Mixer, CallbackFillsFramesAndReportsWhetherToContinue)
{
    auto entry = entry_with({10, 20, 30}, 1);
    xirr_mixer mixer;
    mixer.set_enabled(1);
    mixer.set_startup_in_progress(1);
    mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
    int16_t out[8];
    EXPECT_EQ(mixer.fill(out, 4), 1);
    EXPECT_EQ(mixer.startup_in_progress(), 0);
    const int16_t expected[8] = {10, 10, 20, 20, 30, 30, 0, 0};
    EXPECT_TRUE(std::equal(out, out + 8, expected));
    mixer.set_enabled(0);
    EXPECT_EQ(mixer.fill(out, 4), 0);
}

TEST(Mixer, CallbackNeitherAllocatesNorFrees)
{
    auto short_entry = entry_with({1, 2, 3}, 1);
    auto long_entry = entry_with(std::vector<int16_t>(4000, 7), 2);
    xirr_mixer mixer;
    mixer.set_enabled(1);
    mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*short_entry));
    mixer.add_sound_source(std::make_unique<xirr_stereo_pcm_source>(*long_entry));
    mixer.add_sound_source(std::make_unique<xirr_bump_sound>());
    mixer.add_sound_source(std::make_unique<xirr_click_sound>());
    std::vector<int16_t> out(2 * 4096);

    allocations = 0;
    frees = 0;
    counting = true;
    // Every source ends within these frames and moves to the finished list.
    mixer.fill(out.data(), 2048);
    mixer.fill(out.data(), 2048);
    counting = false;

    EXPECT_EQ(allocations.load(), 0);
    EXPECT_EQ(frees.load(), 0);
    EXPECT_EQ(short_entry->usage(), 1);   // ended, not yet destroyed
    mixer.reap_finished_sources();
    EXPECT_EQ(short_entry->usage(), 0);
    EXPECT_EQ(long_entry->usage(), 0);
}

// The interface thread adds and reaps while the callback thread mixes; every
// playout is released in the end and nothing is touched after its free
// (which the sanitizer build would report).
TEST(Mixer, ThreadsShareTheListsSafely)
{
    auto entry = entry_with(std::vector<int16_t>(64, 100), 1);
    xirr_mixer mixer;
    mixer.set_enabled(1);
    std::atomic<bool> stop{false};
    std::thread callback([&] {
        int16_t out[2 * 64];
        while (!stop)
            mixer.fill(out, 64);
    });
    for (int i = 0; i < 2000; ++i) {
        mixer.add_sound_source(std::make_unique<xirr_mono_pcm_source>(*entry));
        if (i % 7 == 0)
            mixer.add_sound_source(std::make_unique<xirr_click_sound>());
    }
    stop = true;
    callback.join();
    mixer.destroy_all_sources();
    EXPECT_EQ(entry->usage(), 0);
}

}  // namespace
