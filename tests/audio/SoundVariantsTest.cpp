/*
 * Runs the sound variant pickers over a whole range of draws and compares how many fall to each
 * variant, which is exact because the draw is passed in as an argument.
 */
#include "audio/SoundVariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace hh {
namespace {

TEST(SoundVariants, EachVariantGetsItsShareOfTheDrawsInOneRun) {
    struct Case {
        const char* name;
        std::function<int(int)> pick;
        int first, last;          // the draw's bounds, inclusive
        std::vector<int> counts;  // draws per variant
    } cases[] = {
        {"wood crates, stage 2", [](int r) { return SoundVariants::CrateBreak(2, r); }, 0, 98, {33, 33, 33}},
        {"wood crates, stage 5", [](int r) { return SoundVariants::CrateBreak(5, r); }, 0, 98, {33, 33, 33}},
        {"ice, stage 6", [](int r) { return SoundVariants::CrateBreak(6, r); }, 0, 98, {40, 40, 19}},
        {"coin ticks", SoundVariants::Coin, 1, 99, {50, 49}},
        {"shots, roars, deaths", SoundVariants::Pair, 0, 98, {50, 49}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> counts(c.counts.size(), 0);
        int previous = 0;
        for (int r = c.first; r <= c.last; ++r) {
            const int v = c.pick(r);
            ASSERT_GE(v, previous) << "draw " << r;  // low draws pick the earlier variants
            ASSERT_LT(v, int(counts.size())) << "draw " << r;
            ++counts[size_t(v)];
            previous = v;
        }
        // The picks never step back as the draw rises, so these counts also fix the borders: 40,
        // 40 and 19 over draws 0 to 98 mean that the second variant starts at 40 and the third at
        // 80.
        EXPECT_EQ(counts, c.counts);
    }
}

}  // namespace
}  // namespace hh
