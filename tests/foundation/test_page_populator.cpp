// The page populator: what it makes resident, and that a withdrawn request
// leaves the memory to its owner whether or not the worker got to it.

#include "foundation/page_populator.h"
#include "foundation/zeroed_array.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

namespace {

const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
constexpr size_t pages = 16;

bool all_resident(char *memory)
{
    std::vector<unsigned char> resident(pages);
    EXPECT_EQ(mincore(memory, pages * page, resident.data()), 0) << strerror(errno);
    for (unsigned char r : resident)
        if (!(r & 1))
            return false;
    return true;
}

bool kernel_populates()
{
    char *probe = static_cast<char *>(xirr_zeroed_pages_resize(nullptr, 0, page));
    const bool populates = madvise(probe, page, MADV_POPULATE_WRITE) == 0;
    xirr_zeroed_pages_free(probe, page);
    return populates;
}

// Requests withdrawn at once, many rounds: each is either done (all its pages
// resident) or dropped, and the content is never changed. Under the address sanitizer this also shows that
// nothing touches memory after its withdrawal.
TEST(page_populator, a_withdrawn_request_is_done_or_dropped_and_the_content_kept)
{
    if (!kernel_populates())
        GTEST_SKIP() << "the kernel does not populate pages on advice";
    for (int round = 0; round < 50; round++) {
        std::vector<char *> regions;
        for (int i = 0; i < 4; i++) {
            char *memory = static_cast<char *>(xirr_zeroed_pages_resize(nullptr, 0, pages * page));
            memory[5 * page + 7] = 'x';
            ASSERT_EQ(xirr_page_populator_request(memory, pages * page), 1);
            regions.push_back(memory);
        }
        for (char *memory : regions) {
            if (xirr_page_populator_withdraw(memory)) {
                EXPECT_TRUE(all_resident(memory));
            }
            for (size_t i = 0; i < pages * page; i++)
                ASSERT_EQ(memory[i], i == 5 * page + 7 ? 'x' : 0) << "byte " << i;
            xirr_zeroed_pages_free(memory, pages * page);
        }
    }

    // A request left alone is carried out by the worker.
    char *memory = static_cast<char *>(xirr_zeroed_pages_resize(nullptr, 0, pages * page));
    ASSERT_EQ(xirr_page_populator_request(memory, pages * page), 1);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!all_resident(memory) && std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(all_resident(memory));
    EXPECT_EQ(xirr_page_populator_withdraw(memory), 1);
    xirr_zeroed_pages_free(memory, pages * page);

    // A start never requested was not made resident by the worker.
    char other;
    EXPECT_EQ(xirr_page_populator_withdraw(&other), 0);
}

// A writer that goes group by group, the worker one group ahead of it: each
// group is resident when the writer gets there, and what the writer wrote is
// what stays.
TEST(page_populator, pages_ahead_has_each_group_resident_before_it_is_written)
{
    if (!kernel_populates())
        GTEST_SKIP() << "the kernel does not populate pages on advice";
    constexpr size_t groups = 32;
    char *memory = static_cast<char *>(xirr_zeroed_pages_resize(nullptr, 0, groups * pages * page));
    {
        xirr_pages_ahead ahead;
        for (size_t g = 0; g < groups; g++) {
            char *group = memory + g * pages * page;
            ahead.reached(group, pages * page);
            EXPECT_TRUE(all_resident(group)) << "group " << g;
            if (g + 1 < groups)
                ahead.ask(group + pages * page, pages * page);
            memset(group, static_cast<int>('a' + g % 26), pages * page);
        }
    }
    for (size_t i = 0; i < groups * pages * page; i++)
        ASSERT_EQ(memory[i], static_cast<char>('a' + i / (pages * page) % 26)) << "byte " << i;
    xirr_zeroed_pages_free(memory, groups * pages * page);
}

}  // namespace
