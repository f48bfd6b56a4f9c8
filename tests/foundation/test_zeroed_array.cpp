/*
 * Tests xirr_zeroed_array and the page helpers. record mixes a pointer with two ints, so every
 * kind of field is checked to start zero. Growth is checked across page moves, and prefaulting is
 * checked with mincore.
 */
#include "foundation/zeroed_array.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

struct record {
    void *pointer;
    int32_t a;
    int32_t b;
};

TEST(zeroed_array, grows_keeping_its_entries_with_the_new_ones_zero)
{
    xirr_zeroed_array<record> array;
    EXPECT_EQ(array.size(), 0u);
    EXPECT_EQ(array.held_bytes(), 0u);

    // Many steps, each moving the pages: every entry written keeps its value.
    size_t size = 0;
    // The steps add up to 369888 entries: with an 8-byte pointer that is 16 bytes each, about 5.9
    // MB.
    for (size_t step : {1u, 255u, 4096u, 65536u, 300000u}) {
        array.grow(size + step);
        for (size_t i = size; i < size + step; i++) {
            ASSERT_EQ(array[i].pointer, nullptr) << i;
            ASSERT_EQ(array[i].a, 0) << i;
            ASSERT_EQ(array[i].b, 0) << i;
            // Nonzero values, including a non-null pointer, are written so that entries lost or
            // zeroed when the array moves would show up.
            array[i] = {&array, static_cast<int32_t>(i), -static_cast<int32_t>(i)};
        }
        size += step;
        EXPECT_EQ(array.size(), size);
        EXPECT_GE(array.held_bytes(), size * sizeof(record));
        // Held memory is always a whole number of pages.
        EXPECT_EQ(array.held_bytes() % static_cast<size_t>(sysconf(_SC_PAGESIZE)), 0u);
        EXPECT_EQ(array.end() - array.begin(), static_cast<ptrdiff_t>(size));
    }
    for (size_t i = 0; i < size; i++)
        ASSERT_EQ(array[i].a, static_cast<int32_t>(i)) << i;

    // grow never shrinks, so a smaller size leaves every entry in place.
    array.grow(10);   // smaller: nothing changes
    EXPECT_EQ(array.size(), size);
    EXPECT_EQ(array[size - 1].b, -static_cast<int32_t>(size - 1));
}

// Only the whole pages inside the range become resident, the content stays,
// and a range inside one page does nothing.
TEST(pages_prefault, makes_the_whole_pages_inside_the_range_resident)
{
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t pages = 16;
    char *memory = static_cast<char *>(xirr_zeroed_pages_resize(nullptr, 0, pages * page));
    memory[12 * page + 5] = 'x';   // resident before
    // The range runs from 2p+100 to 10p+100, where p is the page size. The first whole page starts
    // at 3p and the last ends at 10p.
    xirr_pages_prefault(memory + 2 * page + 100, 8 * page);   // whole pages 3 .. 9
    // The range runs from 14p+1 to 15p-1, so it lies strictly inside page 14.
    xirr_pages_prefault(memory + 14 * page + 1, page - 2);     // none
    std::vector<unsigned char> resident(pages);
    // mincore sets the low bit of each page's byte when that page is resident.
    ASSERT_EQ(mincore(memory, pages * page, resident.data()), 0) << strerror(errno);
    // If page 3 is not resident and the kernel rejects the populate advice, the helper cannot work
    // here, so the test is skipped rather than failed.
    if (!(resident[3] & 1) && madvise(memory + 3 * page, page, MADV_POPULATE_WRITE) != 0)
        GTEST_SKIP() << "the kernel does not populate pages on advice: " << strerror(errno);
    for (size_t i = 0; i < pages; i++)
        EXPECT_EQ(resident[i] & 1, (i >= 3 && i <= 9) || i == 12 ? 1 : 0) << "page " << i;
    // Prefaulting must not write: every byte is still zero except the 'x'.
    for (size_t i = 0; i < pages * page; i++)
        ASSERT_EQ(memory[i], i == 12 * page + 5 ? 'x' : 0) << "byte " << i;
    xirr_zeroed_pages_free(memory, pages * page);
}

}  // namespace
