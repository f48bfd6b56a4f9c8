/*
 * Supplies the page-level operations behind xirr_zeroed_array. Anonymous private mappings give
 * pages that read as zero, mremap with MREMAP_MAYMOVE grows them in place or at a new address
 * while keeping their content, and munmap returns them.
 */
#include "foundation/zeroed_array.h"

#include "foundation/debug_log.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

size_t xirr_zeroed_pages_round(size_t bytes)
{
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    // The page size is read once. With 4096-byte pages, 5000 bytes round to 8192, 4096 stay 4096
    // and 0 stays 0.
    return (bytes + page - 1) / page * page;
}

void *xirr_zeroed_pages_resize(void *old, size_t bytes, size_t new_bytes)
{
    void *pages = old ? mremap(old, bytes, new_bytes, MREMAP_MAYMOVE)
                      : mmap(nullptr, new_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED) {
        if (xirr_debug_level > 0)
            xirr_debug_printf("Error in xirr_zeroed_pages_resize(), no memory for %zu bytes.  Failing and exiting.\n",
                              new_bytes);
        // A failed resize ends the process, so callers never receive MAP_FAILED or null.
        exit(1);
    }
    return pages;
}

void xirr_pages_prefault(void *start, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    // Only pages wholly inside the range are populated: first rounds start up and end rounds the
    // range's end down, so a range inside one page populates nothing.
    const uintptr_t first = (reinterpret_cast<uintptr_t>(start) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(start) + bytes) & ~(page - 1);
    // Older kernels refuse the advice; the pages then fault one by one.
    if (first < end)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)start, (void)bytes;
#endif
}

void xirr_zeroed_pages_free(void *pages, size_t bytes)
{
    if (pages)
        munmap(pages, bytes);
}
