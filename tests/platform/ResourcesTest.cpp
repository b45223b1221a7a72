/*
 * Checks how the resource code picks its assets folder, turns resource names into paths, reads
 * files and reports what is wrong. The chosen folder is state shared by the process, so the tests
 * select one, look at the results and reset the choice at the end. Messages are checked through a
 * log capture that must exist before the calls that write them.
 */
#include "platform/files/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/LogCapture.h"
#include "../text/TextFixtures.h"

using namespace hh;
namespace fs = std::filesystem;

namespace {
// Tidies the path as text, without touching the disk, so that parts such as "a/../b" do not make
// equal folders compare as different.
std::string Normal(const std::string& path) { return fs::path(path).lexically_normal().string(); }
}  // namespace

TEST(Resources, AssetsFolderIsTheEnvironmentVariableElseTheSourceTree) {
    const char* saved = std::getenv("HILLHAVOC_ASSETS");
    // The value is copied because setenv may invalidate the text getenv pointed to. Afterwards the
    // pointer serves merely to tell whether the variable was set.
    std::string savedValue = saved ? saved : "";
    test::LogCapture log;
    struct Case {
        std::string env;  // "" leaves the variable unset
        std::string dir;
    };
    const Case cases[] = {
        {std::string(HILLHAVOC_TEST_FIXTURES), Normal(HILLHAVOC_TEST_FIXTURES)},
        {"", Normal(HILLHAVOC_SOURCE_ASSETS)},  // no assets folder next to the test binary
        {"/no/such/folder", Normal(HILLHAVOC_SOURCE_ASSETS)},
    };
    for (const Case& c : cases) {
        c.env.empty() ? unsetenv("HILLHAVOC_ASSETS") : setenv("HILLHAVOC_ASSETS", c.env.c_str(), 1);
        // The folder is set anew after each change of the variable, so that the lookup takes the
        // new value into account.
        Resources::SetAssetsDir("");
        EXPECT_EQ(Resources::AssetsDir(), c.dir) << c.env;
    }
    // Written by the third case: a variable naming a missing folder falls back to the source tree,
    // but not silently.
    EXPECT_NE(log.Text().find("HILLHAVOC_ASSETS names no folder: /no/such/folder"), std::string::npos);
    saved ? setenv("HILLHAVOC_ASSETS", savedValue.c_str(), 1) : unsetenv("HILLHAVOC_ASSETS");
    Resources::SetAssetsDir("");
}

TEST(Resources, TextResourcesAreNamedWithoutTheirExtension) {
    Resources::SetAssetsDir(HILLHAVOC_TEST_FIXTURES);
    // A name without an extension gets ".xml" here, one with an extension is kept, and an absolute
    // path is not placed under the assets folder.
    EXPECT_EQ(Resources::AssetPath("text/small"), std::string(HILLHAVOC_TEST_FIXTURES) + "/text/small.xml");
    EXPECT_EQ(Resources::AssetPath("sprites/ui/coin.png"),
              std::string(HILLHAVOC_TEST_FIXTURES) + "/sprites/ui/coin.png");
    EXPECT_EQ(Resources::AssetPath("/abs/file.txt"), "/abs/file.txt");
    std::optional<std::string> text = Resources::ReadText("text/small");
    ASSERT_TRUE(text);
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // test.
    EXPECT_EQ(text->rfind("<?xml", 0), 0u);
    Resources::SetAssetsDir("");
}

TEST(Resources, AMissingFileGivesNothingAndALineNamingIt) {
    test::LogCapture log;
    Resources::SetAssetsDir(HILLHAVOC_TEST_FIXTURES);
    EXPECT_FALSE(Resources::ReadText("text/none"));
    EXPECT_FALSE(Resources::Exists("text/none.xml"));
    // The line names the path without ".xml", as the caller asked for it.
    EXPECT_NE(log.Text().find(std::string(HILLHAVOC_TEST_FIXTURES) + "/text/none: file not found"), std::string::npos);
    Resources::SetAssetsDir("");
}

TEST(Resources, AFolderThatIsNotTheGamesAssetsStopsTheStart) {
    // mkdtemp writes the final name over the X characters, so the pattern has to be a writable
    // array.
    char pattern[] = "/tmp/hh-noassets-XXXXXX";
    const std::string empty = mkdtemp(pattern);
    const struct {
        std::string dir;
        std::string problem;  // "" for a usable folder
    } cases[] = {
        {HILLHAVOC_SOURCE_ASSETS, ""},
        {"/no/such/folder", "the assets folder /no/such/folder does not exist"},
        {empty, "the assets folder " + empty + " holds no localized_texts/text.xml"},
    };
    for (const auto& c : cases) {
        Resources::SetAssetsDir(c.dir);
        EXPECT_EQ(Resources::AssetsProblem(), c.problem);
    }
    Resources::SetAssetsDir("");
    fs::remove_all(empty);
}
