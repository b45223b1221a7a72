/*
 * Checks how a list of argument strings becomes run options, without starting the game. One test
 * passes a full, valid command line and compares the parsed fields; the other passes one faulty
 * argument list at a time and looks only at the error text.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace hh {
namespace {

TEST(CommandLine, ReadsOptionsAndValues) {
    // Both spellings are mixed on purpose: "--seed=7" carries its value, "--frames" takes the next
    // string. "--headless" takes none, so "--frames" right after it must still be read as an
    // option.
    ParseResult r = ParseCommandLine(
        {"--headless",   "--frames", "120",       "--seed=7", "--windowed",    "800x600",    "--screenshot",
         "shot.png",     "--at",     "2.5",       "--scene",  "lvl_1_1",       "--data-dir", "/tmp/x",
         "--quit-after", "3",        "--fps-cap", "0",        "--frame-stats", "frames.txt", "--quit-after-run"});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.windowWidth, 800);
    EXPECT_EQ(r.options.windowHeight, 600);
    EXPECT_EQ(r.options.screenshotFile, "shot.png");
    EXPECT_FLOAT_EQ(r.options.screenshotAt, 2.5f);
    EXPECT_EQ(r.options.scene, "lvl_1_1");
    EXPECT_EQ(r.options.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(r.options.quitAfter, 3.0f);
    EXPECT_TRUE(r.options.quitAfterRun);
    // Zero is a real setting, distinct from the -1 that stands when the option is left out.
    EXPECT_EQ(r.options.fpsCap, 0);
    EXPECT_EQ(r.options.frameStatsFile, "frames.txt");
    EXPECT_EQ(ParseCommandLine({}).options.fpsCap, -1) << "in step with the screen unless told otherwise";
}

TEST(CommandLine, BadOptionsAndValuesNameTheOption) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // "12abc" must not pass as 12, and "nan" is refused although standard float parsing accepts
    // it. "--frames" alone lacks its value, while "--headless=yes" has one too many.
    for (const Case& c : std::vector<Case>{{{"--bogus"}, "--bogus"},
                                           {{"--frames", "ten"}, "--frames"},
                                           {{"--frames", "-3"}, "--frames"},
                                           {{"--frames"}, "--frames"},
                                           {{"--windowed", "800"}, "--windowed"},
                                           {{"--windowed", "0x0"}, "--windowed"},
                                           {{"--quit-after", "nan"}, "--quit-after"},
                                           {{"--seed", "12abc"}, "--seed"},
                                           {{"--fps-cap", "-1"}, "--fps-cap"},
                                           {{"--fps-cap", "fast"}, "--fps-cap"},
                                           {{"--headless=yes"}, "--headless"}}) {
        ParseResult r = ParseCommandLine(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
        // The message has to stay on a single line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace hh
