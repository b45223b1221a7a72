/*
 * Checks how runs of decimal digits are found in names, as text with leading zeros kept and as
 * numbers, which are left out when they do not fit an int.
 */
#include "platform/math/DigitsPattern.h"

#include <gtest/gtest.h>

using hh::DigitsPattern;

TEST(DigitsPattern, FindsTheFirstRunOfDigits) {
    struct Case {
        const char* text;
        const char* run;
        std::optional<int> number;
    };
    // A minus sign is not part of a run, so "minus-5" gives 5. If the first run is too long,
    // FirstNumber does not go on to the 2 behind it.
    const Case cases[] = {
        {"woodPlank3", "3", 3},
        {"woodPlank3 (1)", "3", 3},
        {"plank_12_b7", "12", 12},
        {"007", "007", 7},
        {"minus-5", "5", 5},
        {"no digits", "", std::nullopt},
        {"", "", std::nullopt},
        {"p99999999999 2", "99999999999", std::nullopt},  // too long for an int: no number
        {"2147483647", "2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DigitsPattern::FirstRun(c.text), c.run) << c.text;
        EXPECT_EQ(DigitsPattern::FirstNumber(c.text), c.number) << c.text;
    }
}

TEST(DigitsPattern, ListsEveryRunInOrder) {
    EXPECT_EQ(DigitsPattern::AllNumbers("1a22b333"), (std::vector<int>{1, 22, 333}));
    // Here the run that is too long is skipped and the search goes on to 4.
    EXPECT_EQ(DigitsPattern::AllNumbers("x99999999999y4z"), (std::vector<int>{4}));
    EXPECT_TRUE(DigitsPattern::AllNumbers("none").empty());
}
