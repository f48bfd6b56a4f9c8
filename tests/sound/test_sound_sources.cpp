// The synthetic sources: the bump of a failed move and the click of a button.
#include "sound/sound_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

template <class Source>
std::vector<int16_t> play(Source &source, bool *same_channels)
{
    std::vector<int16_t> out;
    int16_t l, r;
    *same_channels = true;
    for (int i = 0; i < 10000 && source.next_sample(&l, &r); ++i) {
        out.push_back(l);
        *same_channels = *same_channels && l == r;
    }
    return out;
}

TEST(BumpSound, IsATriangleTurningAtTheAmplitude)
{
    xirr_bump_sound bump;
    bool same = false;
    std::vector<int16_t> v = play(bump, &same);
    ASSERT_EQ(v.size(), 660u);
    EXPECT_TRUE(same);
    EXPECT_EQ(v[0], 74);
    EXPECT_EQ(v[1], 148);
    // Up to the first value at or past 8192 (111 steps), then down again.
    EXPECT_EQ(v[110], 8214);
    EXPECT_EQ(v[111], 8140);
    EXPECT_EQ(*std::max_element(v.begin(), v.end()), 8214);
    const int16_t lowest = *std::min_element(v.begin(), v.end());
    EXPECT_LE(lowest, -8192);
    EXPECT_GT(lowest, -8192 - 74);
    for (size_t i = 1; i < v.size(); ++i)
        ASSERT_EQ(std::abs(v[i] - v[i - 1]), 74) << "at " << i;
}

TEST(ClickSound, IsTheSameFadingNoiseEveryTime)
{
    xirr_click_sound first, second;
    bool same = false;
    std::vector<int16_t> a = play(first, &same);
    EXPECT_TRUE(same);
    std::vector<int16_t> b = play(second, &same);
    ASSERT_EQ(a.size(), 351u);
    EXPECT_EQ(a, b);
    // The first two values worked out by hand from the seed 689052.
    EXPECT_EQ(a[0], -813);
    EXPECT_EQ(a[1], -574);
    auto energy = [&](size_t from, size_t to) {
        long sum = 0;
        for (size_t i = from; i < to; ++i)
            sum += std::abs(a[i]);
        return sum;
    };
    EXPECT_GT(energy(0, 50), 4 * energy(300, 350));
    for (int16_t s : a)
        ASSERT_LE(std::abs(s), 16384);
}

}  // namespace
