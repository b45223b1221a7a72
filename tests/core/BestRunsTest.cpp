/*
 * Checks which run becomes a section's ghost and how it is kept in the settings store. Beats holds
 * the rule on its own. Offer applies it against the run stored under the section's name, and Load
 * decodes that entry again, giving nothing when it is absent, damaged or from another section.
 * Both work on the store given to GameData::UseStore, so a test sets that first.
 */
#include "core/BestRuns.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "core/GameData.h"
#include "core/RunRecordingCodec.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"
#include "support/LogCapture.h"

namespace hh {
namespace {

RunRecording ARun(int stage, int section, bool finished, float distance, float time) {
    RunRecording run;
    run.stage = run.progressStage = stage;
    run.section = run.progressSection = section;
    run.finished = finished;
    run.distance = distance;
    run.time = time;
    for (int n = 0; n < 3; ++n)
        run.samples.push_back(
            {{{n * 0.5f, 1.0f}, 0.0f}, {{{n * 0.5f - 1.0f, 0.5f}, 0.0f}, {{n * 0.5f + 1.0f, 0.5f}, 0.0f}}, 0});
    return run;
}

TEST(BestRuns, TheFastestFinishWinsAndWhileThereIsNoneTheFarthestRun) {
    const RunRecording finished40 = ARun(1, 1, true, 448, 40), finished45 = ARun(1, 1, true, 448, 45);
    const RunRecording lost200 = ARun(1, 1, false, 200, 30), lost250 = ARun(1, 1, false, 250, 60);
    // With no earlier run to beat, this one must still be refused: being the first is not enough
    // without any distance.
    RunRecording standing = ARun(1, 1, false, 0, 3);
    standing.samples.resize(1);
    struct Case {
        const char* what;
        const RunRecording& run;
        const RunRecording* best;
        bool beats;
    };
    const Case cases[] = {
        {"a first run", lost200, nullptr, true},
        {"a run that never moved", standing, nullptr, false},
        {"farther, unfinished", lost250, &lost200, true},
        {"nearer, unfinished", lost200, &lost250, false},
        {"a finish over a farther loss", finished45, &lost250, true},
        {"a loss over a finish", lost250, &finished45, false},
        {"a faster finish", finished40, &finished45, true},
        {"a slower finish", finished45, &finished40, false},
        {"a tie", finished40, &finished40, false},
    };
    for (const Case& c : cases) EXPECT_EQ(BestRuns::Beats(c.run, c.best), c.beats) << c.what;
}

TEST(BestRuns, TheBestRunIsKeptUnderItsSectionAndReadBack) {
    MemorySettingsStore store;
    GameData::UseStore(store);
    EXPECT_TRUE(BestRuns::Offer(ARun(2, 3, false, 120, 20)));
    // This run is shorter in time but nearer than the stored 120, and between unfinished runs the
    // distance decides.
    EXPECT_FALSE(BestRuns::Offer(ARun(2, 3, false, 100, 10)));
    EXPECT_TRUE(BestRuns::Offer(ARun(3, 1, true, 300, 50)));
    EXPECT_EQ(store.GhostNames(), (std::vector<std::string>{"lvl_2_3", "lvl_3_1"}));
    const std::optional<RunRecording> best = BestRuns::Load(2, 3);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->distance, 120.0f);
    EXPECT_EQ(best->samples.size(), 3u);
    EXPECT_FALSE(BestRuns::Load(1, 1));

    int stage = 0, section = 0;
    EXPECT_TRUE(BestRuns::SectionOfScene("lvl_6_3", stage, section));
    EXPECT_EQ(std::make_pair(stage, section), std::make_pair(6, 3));
    // The last name must fail as a whole and not be read as section 1 with a 2 left over.
    for (const char* other : {"lvl_tutorial", "lvl_7_1", "lvl_1_0", "menu", "lvl_1_12"})
        EXPECT_FALSE(BestRuns::SectionOfScene(other, stage, section)) << other;
}

TEST(BestRuns, ADamagedGhostIsNoGhostAndTheSaveKeepsACopyBeforeTheNextRunReplacesIt) {
    char pattern[] = "/tmp/hh-ghosts-XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    const std::string path = (dir / "settings.db").string();
    // The temporary store is destroyed at the end of this statement, so the text is in the file
    // before the next store opens it.
    SqliteSettingsStore(path).SetGhost("lvl_1_2", "HHRN, but not a run at all");
    {
        test::LogCapture log;
        SqliteSettingsStore store(path);
        GameData::UseStore(store);
        EXPECT_FALSE(BestRuns::Load(1, 2));
        EXPECT_NE(log.Text().find("\"lvl_1_2\""), std::string::npos) << log.Text();
        // A run of another section under this name is no ghost of it either.
        store.SetGhost("lvl_1_3", RunRecordingCodec::Encode(ARun(2, 2, true, 1, 1)));
        EXPECT_FALSE(BestRuns::Load(1, 3));
        // The damaged entry counts as no ghost, so even an unfinished run of 10 takes its place.
        EXPECT_TRUE(BestRuns::Offer(ARun(1, 2, false, 10, 5)));
    }
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        copies += entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0;
    EXPECT_GE(copies, 1);
    // A fresh store on the same file shows that the new run reached the disk and not just the
    // memory of the store above.
    SqliteSettingsStore store(path);
    GameData::UseStore(store);
    ASSERT_TRUE(BestRuns::Load(1, 2));
    EXPECT_EQ(BestRuns::Load(1, 2)->distance, 10.0f);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace hh
