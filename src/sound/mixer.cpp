/*
 * Keeps sources through their life: the user-interface side pushes onto the active list and
 * destroys detached lists, while mix_sample sums the active sources each frame and moves those
 * that end to the finished list. Each user-interface function here holds one mutex at a time, only
 * while it detaches a list, and deletes outside the lock.
 */
#include "sound/mixer.h"

xirr_mixer::~xirr_mixer()
{
    destroy_all_sources();
}

void xirr_mixer::destroy_list(xirr_sound_source *list)
{
    while (list) {
        xirr_sound_source *next = list->next;
        delete list;
        list = next;
    }
}

void xirr_mixer::add_sound_source(std::unique_ptr<xirr_sound_source> source)
{
    if (source) {
        std::lock_guard<std::mutex> lock(active_mutex_);
        source->next = active_;
        active_ = source.release();
    }
    // A null source still leads to a reap, so finished sources are freed on every add.
    reap_finished_sources();
}

void xirr_mixer::reap_finished_sources()
{
    xirr_sound_source *doomed = nullptr;
    if (!enabled()) {
        std::lock_guard<std::mutex> lock(active_mutex_);
        doomed = active_;
        active_ = nullptr;
    }
    destroy_list(doomed);
    {
        std::lock_guard<std::mutex> lock(finished_mutex_);
        doomed = finished_;
        finished_ = nullptr;
    }
    destroy_list(doomed);
}

void xirr_mixer::destroy_all_sources()
{
    xirr_sound_source *active;
    {
        std::lock_guard<std::mutex> lock(active_mutex_);
        active = active_;
        active_ = nullptr;
    }
    destroy_list(active);
    reap_finished_sources();
}

void xirr_mixer::mix_sample(int16_t *left, int16_t *right)
{
    // Sums are 32-bit so loud sources cannot wrap: three at 12000 give 36000, which the soft clip
    // turns into (36000 >> 3) + 16384 = 20884.
    int32_t sum_left = 0;
    int32_t sum_right = 0;
    {
        std::lock_guard<std::mutex> lock(active_mutex_);
        // link points at the pointer leading to the current source, so an ended source is unlinked
        // in place in the same pass.
        xirr_sound_source **link = &active_;
        while (xirr_sound_source *source = *link) {
            int16_t l = 0;
            int16_t r = 0;
            if (source->next_sample(&l, &r)) {
                sum_left += l;
                sum_right += r;
                link = &source->next;
                continue;
            }
            *link = source->next;
            std::lock_guard<std::mutex> finished_lock(finished_mutex_);
            source->next = finished_;
            finished_ = source;
        }
    }
    *left = static_cast<int16_t>(xirr_soft_clip(sum_left));
    *right = static_cast<int16_t>(xirr_soft_clip(sum_right));
}

int xirr_mixer::fill(int16_t *out, unsigned long frames)
{
    for (unsigned long i = 0; i < frames; ++i)
        mix_sample(&out[2 * i], &out[2 * i + 1]);
    // Cleared once a buffer has been filled, which ends the startup state.
    startup_.store(0);
    return enabled();
}
