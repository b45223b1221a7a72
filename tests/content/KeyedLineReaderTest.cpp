/*
 * Feeds small texts to a reader that steps from entry to entry with Next and then hands out the
 * current line's key, its values as a stream and its place for error messages.
 */
#include "content/KeyedLineReader.h"

#include <gtest/gtest.h>

#include <string>

namespace hh {
namespace {

TEST(KeyedLineReader, SkipsCommentsAndBlankLinesAndTellsTheLineOfEachEntry) {
    KeyedLineReader lines("# a layout\n\nsize 3 4  # wide\n   \t\n# more\nwheel 1.5 -2\n", "car.txt");
    ASSERT_TRUE(lines.Next());
    EXPECT_EQ(lines.Key(), "size");
    int w = 0, h = 0;
    EXPECT_TRUE(lines.Values() >> w >> h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 4);
    std::string rest;
    EXPECT_FALSE(lines.Values() >> rest) << "the comment is not part of the values: " << rest;
    EXPECT_EQ(lines.Where("bad"), "car.txt:3: bad");

    ASSERT_TRUE(lines.Next());
    EXPECT_EQ(lines.Key(), "wheel");
    float x = 0, y = 0;
    EXPECT_TRUE(lines.Values() >> x >> y);
    EXPECT_FLOAT_EQ(y, -2.0f);
    EXPECT_EQ(lines.Where("bad"), "car.txt:6: bad");

    EXPECT_FALSE(lines.Next());
    EXPECT_EQ(lines.Where("no body"), "car.txt:6: no body");
}

TEST(KeyedLineReader, AFailedReadDoesNotCarryOverToTheNextLine) {
    KeyedLineReader lines("a x\nb 7\n", "t.txt");
    ASSERT_TRUE(lines.Next());
    int n = 0;
    EXPECT_FALSE(lines.Values() >> n);
    ASSERT_TRUE(lines.Next());
    EXPECT_EQ(lines.Key(), "b");
    EXPECT_TRUE(lines.Values() >> n);
    EXPECT_EQ(n, 7);
}

}  // namespace
}  // namespace hh
