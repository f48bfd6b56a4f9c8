#pragma once
// The audio output: one PortAudio stream on the default output device,
// 44100 Hz, stereo, signed 16-bit interleaved, 1024 frames per buffer, at
// the device's default low latency, whose callback runs the mixer.
// PortAudio is initialised on the first start and stays so until a failure
// or the object's end. User-interface thread only.

class xirr_mixer;

class xirr_audio_output {
public:
    static constexpr int sample_rate = 44100;
    static constexpr int frames_per_buffer = 1024;

    explicit xirr_audio_output(xirr_mixer &mixer);
    // Releases the stream and terminates PortAudio.
    ~xirr_audio_output();
    xirr_audio_output(const xirr_audio_output &) = delete;
    xirr_audio_output &operator=(const xirr_audio_output &) = delete;

    // Opens and starts the stream. Returns 1 when it runs; 0 when it already
    // runs or is starting (logged, the running stream is kept) or when any
    // step fails (logged, audio left off).
    int start_audio();
    // Audio off: the stream released, every sound discarded. Logged when
    // audio is not on.
    void stop_audio();
    // Stops and closes the stream, if there is one; PortAudio stays
    // initialised. Used by stop_audio and by the orderly close.
    void release_audio();

private:
    int start_audio_internal();
    // Logs the failure of function with PortAudio's text for a non-zero
    // code, then terminates PortAudio if it is initialised.
    void report_failure(const char *function, const char *message, int code);

    xirr_mixer &mixer_;
    void *stream_ = nullptr;   // PaStream
    bool initialized_ = false;
};
