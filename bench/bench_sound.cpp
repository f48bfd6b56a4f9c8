// The mixer's cost per stereo frame with 1, 8 and 32 voices playing, as the
// audio callback runs it (1024 frames per call, one lock per frame), and the
// decoding time of real effects per second of audio.
#include "sound/mixer.h"
#include "sound/ogg_decoder.h"
#include "sound/sound_entry.h"
#include "sound/soundpack.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int frames_per_buffer = 1024;

// Ten seconds of a stereo tone: the longest sound the pack accepts.
std::unique_ptr<xirr_sound_entry> long_stereo_entry()
{
    auto entry = std::make_unique<xirr_sound_entry>();
    const int frames = 441000;
    entry->data.reset(new unsigned char[frames * 4]);
    int16_t *v = reinterpret_cast<int16_t *>(entry->data.get());
    for (int i = 0; i < frames; ++i)
        v[2 * i] = v[2 * i + 1] = int16_t(8000 * std::sin(i * 0.0627));
    entry->size = frames * 4;
    entry->channels = 2;
    entry->state = xirr_sound_entry::loaded;
    return entry;
}

void start_voices(xirr_mixer &mixer, xirr_sound_entry &entry, int voices)
{
    mixer.destroy_all_sources();
    for (int i = 0; i < voices; ++i)
        mixer.add_sound_source(std::make_unique<xirr_stereo_pcm_source>(entry));
}

void BM_MixerFrame(benchmark::State &state)
{
    const int voices = int(state.range(0));
    auto entry = long_stereo_entry();
    xirr_mixer mixer;
    mixer.set_enabled(1);
    start_voices(mixer, *entry, voices);
    std::vector<int16_t> out(2 * frames_per_buffer);
    int buffers = 0;
    for (auto _ : state) {
        mixer.fill(out.data(), frames_per_buffer);
        benchmark::DoNotOptimize(out.data());
        // The voices last 430 buffers; start them again before they end.
        if (++buffers == 400) {
            state.PauseTiming();
            start_voices(mixer, *entry, voices);
            buffers = 0;
            state.ResumeTiming();
        }
    }
    const double frames = double(state.iterations()) * frames_per_buffer;
    state.counters["ns_per_frame"] = benchmark::Counter(frames * 1e-9, benchmark::Counter::kIsRate |
                                                                        benchmark::Counter::kInvert);
    // Share of one core spent mixing at 44100 frames a second.
    state.counters["core_percent_at_44100"] = benchmark::Counter(
        frames / 44100.0 / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    mixer.destroy_all_sources();
}
BENCHMARK(BM_MixerFrame)->Arg(1)->Arg(8)->Arg(32);

void BM_DecodePerSecondOfAudio(benchmark::State &state, const char *name)
{
    const std::string path = std::string(TH_BENCH_SOUNDPACK) + "/" + name + ".ogg";
    double seconds = 0;
    for (auto _ : state) {
        xirr_decoded_sound sound;
        if (xirr_ogg_decode_from_file_to_memory(path.c_str(), xirr_soundpack::decode_limit, &sound) !=
            XIRR_OGG_OK) {
            state.SkipWithError("cannot decode the effect");
            return;
        }
        seconds += double(sound.size) / (2.0 * sound.channels * sound.rate);
    }
    state.counters["ms_per_audio_second"] = benchmark::Counter(
        seconds / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_DecodePerSecondOfAudio, stereo_waves, "ambient/waves");
BENCHMARK_CAPTURE(BM_DecodePerSecondOfAudio, mono_goblin_death, "combat/goblin_death");

}  // namespace
