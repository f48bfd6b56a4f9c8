/*
 * Keeps effect entries in a mutex-guarded singly linked list, searched linearly by exact key and
 * capped at max_entries; the destructor frees the whole chain.
 */
#include "sound/sound_table.h"

xirr_sound_table::~xirr_sound_table()
{
    while (first_) {
        xirr_sound_entry *next = first_->next;
        delete first_;
        first_ = next;
    }
}

xirr_sound_entry *xirr_sound_table::find_or_create(const char *key)
{
    std::lock_guard<std::mutex> lock(mutex_);
    for (xirr_sound_entry *entry = first_; entry; entry = entry->next)
        if (entry->key == key)
            return entry;
    // The cap is checked only after the search, so keys already in the table are still found when
    // it is full.
    if (count_ >= max_entries)
        return nullptr;
    auto *entry = new xirr_sound_entry;
    entry->key = key;
    entry->next = first_;
    first_ = entry;
    ++count_;
    return entry;
}
