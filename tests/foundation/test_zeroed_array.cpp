#include "foundation/zeroed_array.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>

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
    for (size_t step : {1u, 255u, 4096u, 65536u, 300000u}) {
        array.grow(size + step);
        for (size_t i = size; i < size + step; i++) {
            ASSERT_EQ(array[i].pointer, nullptr) << i;
            ASSERT_EQ(array[i].a, 0) << i;
            ASSERT_EQ(array[i].b, 0) << i;
            array[i] = {&array, static_cast<int32_t>(i), -static_cast<int32_t>(i)};
        }
        size += step;
        EXPECT_EQ(array.size(), size);
        EXPECT_GE(array.held_bytes(), size * sizeof(record));
        EXPECT_EQ(array.held_bytes() % static_cast<size_t>(sysconf(_SC_PAGESIZE)), 0u);
        EXPECT_EQ(array.end() - array.begin(), static_cast<ptrdiff_t>(size));
    }
    for (size_t i = 0; i < size; i++)
        ASSERT_EQ(array[i].a, static_cast<int32_t>(i)) << i;

    array.grow(10);   // smaller: nothing changes
    EXPECT_EQ(array.size(), size);
    EXPECT_EQ(array[size - 1].b, -static_cast<int32_t>(size - 1));
}

}  // namespace
