/*
 * Counts running playouts; every step takes the entry's own mutex, so counts from several threads
 * are never lost.
 */
#include "sound/sound_entry.h"

void xirr_sound_entry::acquire()
{
    std::lock_guard<std::mutex> lock(usage_mutex_);
    ++usage_;
}

void xirr_sound_entry::release()
{
    std::lock_guard<std::mutex> lock(usage_mutex_);
    --usage_;
}

int xirr_sound_entry::usage() const
{
    std::lock_guard<std::mutex> lock(usage_mutex_);
    return usage_;
}
