/*
 * Feeds FrameStats made-up timings and checks both of its outputs: the text file with a line per
 * frame, and the in-memory history behind Ago, Count and Fps. AddPhysics and AddRender gather sums
 * that EndFrame closes into one frame.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/os/FrameStats.h"

namespace hh {
namespace {

TEST(FrameStats, WritesALineForEveryFrameWithWhatItSpent) {
    const auto path = std::filesystem::temp_directory_path() / "hh_frame_stats_test.txt";
    {
        // The block ends the life of stats before the file is read back.
        FrameStats stats;
        ASSERT_TRUE(stats.WriteTo(path.string()));
        stats.AddPhysics(0.002);
        stats.AddPhysics(0.001);
        stats.AddRender(0.004, 12);
        stats.EndFrame(0.016, 2, 30, 400);
        // EndFrame clears the sums: the first line has 2 + 1 = 3.000 ms of physics, this one
        // 0.000.
        stats.EndFrame(0.017, 1, 31, 401);  // a frame that drew nothing
    }
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0][0], '#');
    EXPECT_EQ(lines[1], "0 16.000 3.000 2 4.000 12 30 400");
    EXPECT_EQ(lines[2], "1 17.000 0.000 1 0.000 0 31 401");
}

TEST(FrameStats, KeepsTheLastFramesAndCountsFramesOfTheLastSecond) {
    FrameStats stats;
    EXPECT_EQ(stats.Fps(), 0.0f);
    for (int i = 0; i < FrameStats::kHistory + 10; ++i)
        stats.EndFrame(i < FrameStats::kHistory ? 0.005 : 0.010, 0, 0, i);
    EXPECT_EQ(stats.Count(), FrameStats::kHistory);
    // The last i is kHistory + 9 and the ten oldest frames were overwritten, so the oldest one
    // kept has i = 10.
    EXPECT_EQ(stats.Ago(0).objects, FrameStats::kHistory + 9);
    EXPECT_EQ(stats.Ago(FrameStats::kHistory - 1).objects, 10);
    // 10 frames of 10 ms, then 5 ms frames until a second is full: 10 + 180 frames in one second.
    EXPECT_NEAR(stats.Fps(), 190.0f, 0.5f);
    EXPECT_FALSE(stats.WriteTo("/nonexistent-folder/frames.txt"));
}

}  // namespace
}  // namespace hh
