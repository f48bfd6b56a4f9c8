#include "display/text_store_chunks.h"

#include "foundation/debug_log.h"
#include "foundation/page_populator.h"
#include "foundation/zeroed_array.h"

#include <cstdlib>

xirr_textctrl_chunk *xirr_textctrl_chunk_blocks[size_t{1} << (32 - XIRR_TEXTCTRL_CHUNK_BLOCK_BITS)];

namespace {

constexpr uint64_t block_records = uint64_t{1} << XIRR_TEXTCTRL_CHUNK_BLOCK_BITS;
constexpr uint64_t block_count_max = uint64_t{1} << (32 - XIRR_TEXTCTRL_CHUNK_BLOCK_BITS);

uint32_t free_head = 0;     // the last record handed back, 0 when none is
uint64_t fresh = 0;         // the next record never handed out
uint64_t fresh_end = 0;     // the end of the block fresh lies in
uint64_t block_count = 0;   // blocks made, perhaps one ahead of fresh
xirr_pages_ahead records_ahead;

// Maps the next block of records in pages of their own: pages not yet
// handed out cost no memory. Returns 0 when all blocks are made.
int make_block()
{
    if (block_count == block_count_max)
        return 0;
    xirr_textctrl_chunk_blocks[block_count] = static_cast<xirr_textctrl_chunk *>(
        xirr_zeroed_pages_resize(nullptr, 0, block_records * sizeof(xirr_textctrl_chunk)));
    block_count++;
    return 1;
}

// Moves fresh into the next block, made now unless it was made ahead.
void enter_block()
{
    if (fresh == block_count * block_records && !make_block()) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in xirr_textctrl_take_chunk(), all %llu chunk records in use.  "
                              "Failing and exiting.\n",
                              static_cast<unsigned long long>(block_count_max * block_records - 1));
        exit(1);
    }
    fresh_end = fresh + block_records;
    if (fresh == 0)
        fresh = 1;   // index 0 names no chunk
}

}  // namespace

// Fresh records are handed out in order. From the second block on, a
// block's pages are made resident in one go when its first record is handed
// out, and those of the block after it ahead (made then for the purpose);
// the first block, which a small client may never leave, fills as it is
// written.
uint32_t xirr_textctrl_take_chunk()
{
    if (free_head) {
        const uint32_t index = free_head;
        free_head = xirr_textctrl_chunk_at(index)->next;
        return index;
    }
    if (fresh == fresh_end) {
        enter_block();
        if (fresh > 1) {
            constexpr size_t block_bytes = block_records * sizeof(xirr_textctrl_chunk);
            const uint64_t next = fresh + block_records;
            records_ahead.reached(xirr_textctrl_chunk_at(static_cast<uint32_t>(fresh)), block_bytes);
            if (next < block_count * block_records || make_block())
                records_ahead.ask(xirr_textctrl_chunk_at(static_cast<uint32_t>(next)), block_bytes);
        }
    }
    return static_cast<uint32_t>(fresh++);
}

void xirr_textctrl_release_chunk(uint32_t index)
{
    if (!index)
        return;
    xirr_textctrl_chunk_at(index)->next = free_head;
    free_head = index;
}
