/*
 * A chained hash table of untyped pointers whose hashing and matching come from three functions
 * given at construction: hash_thing hashes a stored thing, hash_key hashes a lookup key, and
 * compare matches a stored thing against a key. A bucket is chosen by hash & mask, and each node
 * keeps its thing's full hash so that growing can redistribute nodes without hashing again. add
 * doubles the bucket array once entries pass half the capacity. add and remove match things by
 * pointer identity, while find matches by compare. If the first allocation failed, buckets stays
 * null and every operation returns 0 or null.
 */
#include "foundation/pointer_hash_table.h"

#include "foundation/debug_log.h"

#include <cstdio>
#include <cstdlib>

namespace {

// The class of the long-chain report: a warning about the table's use.
constexpr unsigned long_chain_class = 0x08;

} // namespace

VoidPointerHashTable::VoidPointerHashTable(thing_hash_function hash_thing, key_hash_function hash_key,
                                           compare_function compare)
    : hash_thing(hash_thing), hash_key(hash_key), compare(compare)
{
    // mask = capacity - 1 selects the bucket, so capacity must be a power of two; doubling keeps
    // it one.
    buckets = static_cast<node **>(calloc(initial_capacity, sizeof(node *)));
    if (!buckets) {
        xirr_debug_log("Error in VoidPointerHashTable(), initial table alloc failed.", XIRR_LOG_CREATE_FAILED);
        return;
    }
    capacity = initial_capacity;
    mask = (uint32_t)capacity - 1;
}

VoidPointerHashTable::~VoidPointerHashTable()
{
    for (int i = 0; i < capacity; i++) {
        node *n = buckets[i];
        while (n) {
            node *next = n->next;
            free(n);
            n = next;
        }
    }
    free(buckets);
}

void VoidPointerHashTable::expand_hash_table()
{
    int new_capacity = capacity * 2;
    node **grown = static_cast<node **>(calloc((size_t)new_capacity, sizeof(node *)));
    // On failure the old table stays in use with longer chains, and the next add tries to grow
    // again because its condition still holds.
    if (!grown) {
        char message[160];
        snprintf(message, sizeof message,
                 "Error in VoidPointerHashTable::expand_hash_table(), unable to allocate table of size %d.  "
                 "Using old table.",
                 new_capacity);
        xirr_debug_log(message, XIRR_LOG_OP_FAILED);
        return;
    }
    uint32_t new_mask = (uint32_t)new_capacity - 1;
    // Chain i splits into chains i and i + capacity. Nodes keep their order,
    // newest first, so find still returns the thing added last.
    for (int i = 0; i < capacity; i++) {
        node **tails[2] = {&grown[i], &grown[i + capacity]};
        for (node *n = buckets[i]; n;) {
            node *next = n->next;
            // Example: capacity 8 gives old mask 7 and new mask 15; hash 0x1D sat in bucket 5, and
            // 0x1D & 15 is 13, so the node moves to 5 + 8 (tail index 1). tail is a reference into
            // tails, so advancing it keeps that chain's end.
            node **&tail = tails[(n->hash & new_mask) != (uint32_t)i];
            n->next = nullptr;
            *tail = n;
            tail = &n->next;
            n = next;
        }
    }
    free(buckets);
    buckets = grown;
    capacity = new_capacity;
    mask = new_mask;
}

int VoidPointerHashTable::add(void *thing)
{
    if (!buckets)
        return 0;
    // Growth happens before inserting: with capacity 16, the add that finds 9 entries doubles the
    // table.
    if (entries > capacity / 2)
        expand_hash_table();
    uint32_t hash = hash_thing(thing);
    uint32_t bucket = hash & mask;
    int chain = 0;
    // Duplicates are found by pointer identity, not by compare; when none is found, the loop
    // counts the bucket's whole chain.
    for (node *n = buckets[bucket]; n; n = n->next, chain++) {
        if (n->thing == thing) {
            xirr_debug_log("Error in VoidPointerHashTable::add(), attempt to add duplicate thing.",
                           XIRR_LOG_BAD_ARGUMENT);
            return 0;
        }
    }
    // An overlong chain is only reported, under the warning class; the thing is still added.
    if (chain > long_chain) {
        char message[128];
        snprintf(message, sizeof message, "Error in VoidPointerHashTable::add(), found %d things in bucket %d.",
                 chain, (int)bucket);
        xirr_debug_log(message, long_chain_class);
    }
    node *added = static_cast<node *>(malloc(sizeof(node)));
    if (!added) {
        xirr_debug_log("Error in VoidPointerHashTable::add(), node alloc failed.", XIRR_LOG_CREATE_FAILED);
        return 0;
    }
    added->hash = hash;
    added->thing = thing;
    // New nodes go to the head, so among things that compare equal to a key, find returns the
    // newest.
    added->next = buckets[bucket];
    buckets[bucket] = added;
    entries++;
    return 1;
}

void *VoidPointerHashTable::find(const void *key) const
{
    if (!buckets)
        return nullptr;
    // hash_key(key) must equal hash_thing(thing) for any thing that compare matches with key, or
    // find looks in the wrong bucket.
    for (node *n = buckets[hash_key(key) & mask]; n; n = n->next)
        if (compare(n->thing, key))
            return n->thing;
    return nullptr;
}

int VoidPointerHashTable::remove(const void *thing)
{
    if (!buckets)
        return 0;
    // Walking by link pointer unlinks a head node and an inner node the same way; a thing not
    // present returns 0.
    for (node **link = &buckets[hash_thing(thing) & mask]; *link; link = &(*link)->next) {
        node *n = *link;
        if (n->thing == thing) {
            *link = n->next;
            free(n);
            entries--;
            return 1;
        }
    }
    return 0;
}
