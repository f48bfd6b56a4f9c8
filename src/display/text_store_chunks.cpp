#include "display/text_store_chunks.h"

#include "foundation/debug_log.h"
#include "foundation/page_populator.h"
#include "foundation/zeroed_array.h"

#include <cstdlib>

xirr_textctrl_chunk *xirr_textctrl_chunk_blocks[size_t{1} << (32 - XIRR_TEXTCTRL_CHUNK_BLOCK_BITS)];

namespace {

constexpr uint64_t block_records = uint64_t{1} << XIRR_TEXTCTRL_CHUNK_BLOCK_BITS;
constexpr uint64_t block_count_max = uint64_t{1} << (32 - XIRR_TEXTCTRL_CHUNK_BLOCK_BITS);
// Fresh records are handed out in order; their pages are made resident 64
// KiB at a time, when the first record of such a group is handed out, and
// those of the group after it ahead.
constexpr uint64_t prefault_records = 65536 / sizeof(xirr_textctrl_chunk);
static_assert(block_records % prefault_records == 0, "a group lies inside one block");

uint32_t free_head = 0;     // the last record handed back, 0 when none is
uint64_t fresh = 0;         // the next record never handed out
uint64_t fresh_end = 0;     // the end of the newest block
uint64_t block_count = 0;
xirr_pages_ahead records_ahead;

// A block of records in pages of their own: pages not yet handed out cost
// no memory.
void add_block()
{
    if (block_count == block_count_max) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in xirr_textctrl_take_chunk(), all %llu chunk records in use.  "
                              "Failing and exiting.\n",
                              static_cast<unsigned long long>(block_count_max * block_records - 1));
        exit(1);
    }
    xirr_textctrl_chunk_blocks[block_count] = static_cast<xirr_textctrl_chunk *>(
        xirr_zeroed_pages_resize(nullptr, 0, block_records * sizeof(xirr_textctrl_chunk)));
    fresh = block_count * block_records;
    fresh_end = fresh + block_records;
    if (fresh == 0)
        fresh = 1;   // index 0 names no chunk
    block_count++;
}

}  // namespace

uint32_t xirr_textctrl_take_chunk()
{
    if (free_head) {
        const uint32_t index = free_head;
        free_head = xirr_textctrl_chunk_at(index)->next;
        return index;
    }
    if (fresh == fresh_end)
        add_block();
    if (fresh % prefault_records == 0 || fresh == 1) {
        const size_t group_bytes = prefault_records * sizeof(xirr_textctrl_chunk);
        const uint64_t group = fresh & ~(prefault_records - 1);
        const uint64_t next = group + prefault_records;
        records_ahead.reached(xirr_textctrl_chunk_at(static_cast<uint32_t>(group)), group_bytes);
        if (next < fresh_end)
            records_ahead.ask(xirr_textctrl_chunk_at(static_cast<uint32_t>(next)), group_bytes);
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
