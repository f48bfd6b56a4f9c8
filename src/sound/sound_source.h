#pragma once
// Sound sources: small objects the mixer asks for one stereo sample at a
// time. A source is created on the user-interface thread, handed to the
// mixer, asked for samples on the audio callback thread until next_sample
// stops counting, and destroyed back on the user-interface thread.
// next_sample never allocates, frees or blocks (a PCM source's samples are
// fixed once its entry is loaded).

#include <cstdint>

struct xirr_sound_entry;

class xirr_sound_source {
public:
    virtual ~xirr_sound_source() = default;
    // Writes the next sample; returns non-zero while it counts, 0 once the
    // source has ended (what was written then is not mixed).
    virtual int next_sample(int16_t *left, int16_t *right) = 0;

    xirr_sound_source *next = nullptr;   // the mixer's list link
};

// Decoded sound-pack samples. The source holds a playout on its entry from
// construction to destruction, so the table can count running playouts.
class xirr_pcm_source : public xirr_sound_source {
public:
    explicit xirr_pcm_source(xirr_sound_entry &entry);
    ~xirr_pcm_source() override;
    xirr_pcm_source(const xirr_pcm_source &) = delete;
    xirr_pcm_source &operator=(const xirr_pcm_source &) = delete;

protected:
    int16_t sample_at(int position) const;

    const unsigned char *data_;
    int size_;            // bytes
    int position_ = 0;    // byte offset of the next sample

private:
    xirr_sound_entry &entry_;
};

// One channel played on both sides; a trailing odd byte is never read.
class xirr_mono_pcm_source : public xirr_pcm_source {
public:
    using xirr_pcm_source::xirr_pcm_source;
    int next_sample(int16_t *left, int16_t *right) override;
};

// Interleaved left and right; a trailing partial frame is never read.
class xirr_stereo_pcm_source : public xirr_pcm_source {
public:
    using xirr_pcm_source::xirr_pcm_source;
    int next_sample(int16_t *left, int16_t *right) override;
};

// The short bump of a failed move: a triangle wave of 660 samples that
// turns at plus and minus 8192.
class xirr_bump_sound : public xirr_sound_source {
public:
    int next_sample(int16_t *left, int16_t *right) override;

private:
    int remaining_ = 661;
    int amplitude_ = 8192;
    int step_ = 74;
    int16_t value_ = 0;
};

// The click of a button press: 351 samples of low-passed noise that fades
// out linearly. The seed is fixed, so every click sounds the same.
class xirr_click_sound : public xirr_sound_source {
public:
    int next_sample(int16_t *left, int16_t *right) override;

private:
    int remaining_ = 352;
    int length_ = 352;
    int32_t filter_ = 0;
    uint32_t seed_ = 689052;
};
