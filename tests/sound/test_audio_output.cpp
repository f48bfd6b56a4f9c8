// The PortAudio stream on ALSA's null device: started, refused while it
// runs, stopped, started again, and a sound played through the callback.
// HOME points at a scratch folder whose .asoundrc makes "default" the null
// device, set before PortAudio first reads ALSA's configuration.
#include "sound/audio_output.h"
#include "sound/mixer.h"
#include "captured_log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

// PortAudio and the ALSA plugins it loads keep their configuration caches to
// the end of the process; under the sanitizers those are not our leaks.
extern "C" const char *__lsan_default_options()
{
    return "detect_leaks=0";
}

namespace {

using testing::HasSubstr;

// Counts the samples asked of it, ends after 5000, and notes the thread
// that destroys it.
class counting_source : public xirr_sound_source {
public:
    counting_source(std::atomic<int> *samples, std::thread::id *destroyed_on)
        : samples_(samples), destroyed_on_(destroyed_on)
    {
    }
    ~counting_source() override { *destroyed_on_ = std::this_thread::get_id(); }
    int next_sample(int16_t *left, int16_t *right) override
    {
        *left = *right = 1000;
        return ++*samples_ <= 5000;
    }

private:
    std::atomic<int> *samples_;
    std::thread::id *destroyed_on_;
};

class AudioOutputTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        home = new th_test::scratch_dir;
        th_test::write_text(*home / ".asoundrc", "pcm.!default { type null }\n");
        setenv("HOME", home->path().c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        delete home;
        home = nullptr;
    }

    // Waits up to five seconds for done().
    template <class Done>
    static bool eventually(Done done)
    {
        for (int i = 0; i < 500 && !done(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return done();
    }

    static th_test::scratch_dir *home;
    xirr_mixer mixer;
};

th_test::scratch_dir *AudioOutputTest::home = nullptr;

TEST_F(AudioOutputTest, StartsStopsAndStartsAgain)
{
    captured_log log(2);
    xirr_audio_output output(mixer);
    ASSERT_EQ(output.start_audio(), 1) << log.text();
    EXPECT_THAT(log.text(), HasSubstr("1024 frames per buffer.\n."));
    EXPECT_TRUE(eventually([&] { return !mixer.startup_in_progress(); })) << "the callback never ran";

    EXPECT_EQ(output.start_audio(), 0);
    EXPECT_THAT(log.text(), HasSubstr("Error in start_audio(), audio already enabled.\n"));

    output.stop_audio();
    EXPECT_EQ(mixer.enabled(), 0);
    output.stop_audio();
    EXPECT_THAT(log.text(), HasSubstr("Error in stop_audio(), audio not enabled.\n"));

    // Stopped before the first callback could run: the next start works.
    ASSERT_EQ(output.start_audio(), 1);
    output.stop_audio();
    ASSERT_EQ(output.start_audio(), 1) << log.text();
    EXPECT_THAT(log.text(), testing::Not(HasSubstr("startup already in progress")));

    // A sound plays to its end through the callback and is destroyed here.
    std::atomic<int> samples{0};
    std::thread::id destroyed_on;
    mixer.add_sound_source(std::make_unique<counting_source>(&samples, &destroyed_on));
    EXPECT_TRUE(eventually([&] {
        mixer.reap_finished_sources();
        return destroyed_on != std::thread::id();
    }));
    EXPECT_EQ(samples.load(), 5001);   // the last call ends it
    EXPECT_EQ(destroyed_on, std::this_thread::get_id());

    // The orderly close releases the stream and leaves the setting alone.
    output.release_audio();
    EXPECT_EQ(mixer.enabled(), 1);
}

}  // namespace
