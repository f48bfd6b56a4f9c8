/*
 * Plays the mixer through one PortAudio output stream. start_audio checks the mixer's two flags,
 * discards leftover sources and raises the enabled flag; start_audio_internal then initialises
 * PortAudio if needed, opens and starts the stream and keeps it in stream_. From then on PortAudio
 * calls audio_callback, which hands each buffer to the mixer's fill. stop_audio and the destructor
 * lower the enabled flag before release_audio stops and closes the stream, and a PortAudio failure
 * ends in report_failure, after which the next start initialises the library afresh.
 */
#include "sound/audio_output.h"

#include "foundation/debug_log.h"
#include "sound/mixer.h"

#include <portaudio.h>

namespace {

// Runs on PortAudio's callback thread with the mixer as user data; output holds frames interleaved
// 16-bit stereo frames, matching the stream's format. Returning paComplete once the mixer is
// disabled lets the stream finish by itself.
int audio_callback(const void *, void *output, unsigned long frames, const PaStreamCallbackTimeInfo *,
                   PaStreamCallbackFlags, void *user)
{
    xirr_mixer *mixer = static_cast<xirr_mixer *>(user);
    return mixer->fill(static_cast<int16_t *>(output), frames) ? paContinue : paComplete;
}

}  // namespace

xirr_audio_output::xirr_audio_output(xirr_mixer &mixer) : mixer_(mixer) {}

xirr_audio_output::~xirr_audio_output()
{
    // Lowered first, so a callback still running returns paComplete.
    mixer_.set_enabled(0);
    release_audio();
    if (initialized_)
        Pa_Terminate();
}

void xirr_audio_output::report_failure(const char *function, const char *message, int code)
{
    if (xirr_debug_level > 1) {
        if (code)
            xirr_debug_printf("Error in %s(), '%s' - err code %d '%s'.\n", function, message, code,
                              Pa_GetErrorText(code));
        else
            xirr_debug_printf("Error in %s() - %s.\n", function, message);
    }
    if (initialized_) {
        Pa_Terminate();
        initialized_ = false;
    }
}

int xirr_audio_output::start_audio()
{
    if (mixer_.startup_in_progress()) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in start_audio(), startup already in progress.\n");
        return 0;
    }
    if (mixer_.enabled()) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in start_audio(), audio already enabled.\n");
        return 0;
    }
    // Audio is still off here, so this reap destroys any source left in the active list as well as
    // the finished ones.
    mixer_.reap_finished_sources();
    // Raised before the stream opens: a callback that found it clear would return paComplete and
    // end the stream at once.
    mixer_.set_enabled(1);
    if (start_audio_internal())
        return 1;
    // Both flags are lowered, since a failed start may already have raised the startup flag.
    mixer_.set_enabled(0);
    mixer_.set_startup_in_progress(0);
    return 0;
}

int xirr_audio_output::start_audio_internal()
{
    const char *function = "start_audio_internal";
    // After a failure report has terminated PortAudio, initialized_ is false again and PortAudio
    // is initialised anew here.
    if (!initialized_) {
        PaError err = Pa_Initialize();
        if (err != paNoError) {
            report_failure(function, "unable to initialize", err);
            return 0;
        }
        initialized_ = true;
    }
    PaStreamParameters output = {};
    output.device = Pa_GetDefaultOutputDevice();
    if (output.device == paNoDevice) {
        report_failure(function, "no device available", 0);
        return 0;
    }
    const PaDeviceInfo *device = Pa_GetDeviceInfo(output.device);
    if (!device) {
        report_failure(function, "bad device index", 0);
        return 0;
    }
    output.channelCount = 2;
    output.sampleFormat = paInt16;
    output.suggestedLatency = device->defaultLowOutputLatency;
    output.hostApiSpecificStreamInfo = nullptr;
    if (xirr_debug_level > 1) {
        xirr_debug_printf("Requested output latency = %.4f seconds.\n", output.suggestedLatency);
        xirr_debug_printf("%d frames per buffer.\n.", frames_per_buffer);
    }
    PaStream *stream = nullptr;
    // PortAudio is asked for neither clipping nor dithering; the mixer's soft clip keeps the
    // samples in range itself.
    PaError err = Pa_OpenStream(&stream, nullptr, &output, sample_rate, frames_per_buffer,
                                paClipOff | paDitherOff, audio_callback, &mixer_);
    if (err != paNoError) {
        report_failure(function, "unable to open stream", err);
        return 0;
    }
    // Raised before the start so that the first callback is sure to clear it.
    mixer_.set_startup_in_progress(1);
    err = Pa_StartStream(stream);
    if (err != paNoError) {
        // The stream opened but did not start, so it is closed before the report terminates
        // PortAudio.
        Pa_CloseStream(stream);
        report_failure(function, "unable to start stream", err);
        return 0;
    }
    stream_ = stream;
    return 1;
}

void xirr_audio_output::stop_audio()
{
    if (!mixer_.enabled()) {
        if (xirr_debug_level > 1)
            xirr_debug_printf("Error in stop_audio(), audio not enabled.\n");
        return;
    }
    mixer_.set_enabled(0);
    // Sources are destroyed only once the stream has been released.
    release_audio();
    mixer_.destroy_all_sources();
}

// The stream is forgotten on failure too: the failure report terminates
// PortAudio, which closes every stream. With no stream left no callback can
// clear the startup flag, so it is cleared here.
void xirr_audio_output::release_audio()
{
    if (!stream_)
        return;
    PaStream *stream = static_cast<PaStream *>(stream_);
    stream_ = nullptr;
    mixer_.set_startup_in_progress(0);
    PaError err = Pa_StopStream(stream);
    if (err != paNoError) {
        report_failure("release_audio", "unable to stop stream", err);
        return;
    }
    err = Pa_CloseStream(stream);
    if (err != paNoError)
        report_failure("release_audio", "unable to close stream", err);
}
