/*
 * PCM sources read two-byte samples from their entry's data and end when a whole sample or frame
 * no longer fits; the generated sounds count down a fixed sample budget.
 */
#include "sound/sound_source.h"

#include "sound/sound_entry.h"

#include <cstring>

xirr_pcm_source::xirr_pcm_source(xirr_sound_entry &entry)
    : data_(entry.data.get()), size_(entry.data ? entry.size : 0), entry_(entry)
{
    entry_.acquire();
}

xirr_pcm_source::~xirr_pcm_source()
{
    entry_.release();
}

int16_t xirr_pcm_source::sample_at(int position) const
{
    int16_t sample;
    // memcpy reads the sample whatever the alignment of its bytes.
    memcpy(&sample, data_ + position, sizeof sample);
    return sample;
}

int xirr_mono_pcm_source::next_sample(int16_t *left, int16_t *right)
{
    // Two bytes must remain: with size 5, offsets 0 and 2 play and offset 4 ends.
    if (position_ + 1 >= size_)
        return 0;
    *left = *right = sample_at(position_);
    position_ += 2;
    return 1;
}

int xirr_stereo_pcm_source::next_sample(int16_t *left, int16_t *right)
{
    // Four bytes must remain: with size 10, offsets 0 and 4 play and 8 ends.
    if (position_ + 3 >= size_)
        return 0;
    *left = sample_at(position_);
    *right = sample_at(position_ + 2);
    position_ += 4;
    return 1;
}

int xirr_bump_sound::next_sample(int16_t *left, int16_t *right)
{
    value_ = static_cast<int16_t>(value_ + step_);
    // With step 74 the wave first turns after 111 samples, at 8214.
    if (value_ >= amplitude_)
        step_ = -step_;
    if (value_ <= -amplitude_)
        step_ = -step_;
    *left = *right = value_;
    return remaining_-- >= 2;
}

int xirr_click_sound::next_sample(int16_t *left, int16_t *right)
{
    seed_ = seed_ * 1103515245u + 12345u;
    const int32_t noise = static_cast<int32_t>(seed_ & 0xFFF) - 2048;
    // The gain remaining_ * 2048 / length_ falls from 2048 to 1024 halfway; subtracting filter_ >>
    // 4 makes a leaky sum that low-passes the noise.
    filter_ = (remaining_ * 2048 / length_) * noise + filter_ - (filter_ >> 4);
    *left = *right = static_cast<int16_t>(filter_ / 4096);
    return remaining_-- >= 2;
}
