/*
 * Checks how GameData moves the player's progress between static memory and a settings store:
 * setters write their key at once, loads read the keys back, refuse damaged values and wipe
 * progress while the tutorial is pending. GameDataTest uses one shared in-memory store and
 * compares keys, values and captured log lines. GameDataSaveFileTest uses a SQLite file in a
 * temporary directory, so that rows can be damaged with SQL while no store has the file open.
 * Since the state is static, it has to be reset before each test, and UseStore has to name a live
 * store before a load.
 */
#include "core/GameData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>

#include "core/CoinManager.h"
#include "flow/ProcessState.h"
#include "core/PrefsCodec.h"
#include "support/LogCapture.h"
#include "platform/input/Input.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/store/SqliteSettingsStore.h"

namespace fs = std::filesystem;

using hh::GameData;
using hh::PrefsCodec;

namespace {

// One store for the whole binary, so that GameData never points at a dead one after a test.
hh::MemorySettingsStore& TestStore() {
    static hh::MemorySettingsStore store;
    return store;
}

// Returns the keys in the order of the store. The comparisons below expect that to be
// alphabetical, not the order of writing: one test writes fullScreen before controls and expects
// controls first.
std::vector<std::string> Keys(const hh::SettingsStore& store) {
    std::vector<std::string> keys;
    for (const auto& e : store.Entries()) keys.push_back(e.key);
    return keys;
}

// Decodes the stored text directly instead of asking GameData, so a test sees what was written and
// not what is in memory.
std::vector<float> StoredBests(const hh::SettingsStore& store) {
    std::vector<float> bests;
    PrefsCodec::ReadFloatArray(store, "bestResults", bests);
    return bests;
}

class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both halves are needed: DeleteAll clears what is stored and the reset clears what is in
        // memory. The reset writes no keys, so a test may expect an empty store afterwards.
        store.DeleteAll();
        GameData::UseStore(store);
        GameData::ResetToInitialValues();
    }
    // A player past the tutorial, so that loads keep the store.
    void TutorialDone() { store.SetInt("showTutorial", 0); }

    hh::MemorySettingsStore& store = TestStore();
};

}  // namespace

TEST_F(GameDataTest, FirstStartLoadsTheInitialValuesAndWritesNothing) {
    GameData::LoadGameData();
    // Stage and section ids start at 1, while car indices start at 0 and car 0 is the one that
    // begins unlocked.
    EXPECT_EQ(GameData::ActualLevelId(), 1);
    EXPECT_EQ(GameData::ActualSectionId(), 1);
    EXPECT_EQ(GameData::ActualCarIndex(), 0);
    for (int c = 0; c < GameData::kCarCount; ++c) {
        EXPECT_EQ(GameData::IsCarUnlocked(c), c == 0) << c;
        EXPECT_EQ(GameData::GetTotalUpgrades(c), 0) << c;
    }
    EXPECT_EQ(GameData::GetBestDistance(6, 3), 0.0f);
    EXPECT_TRUE(GameData::IsMusicEnabled());
    EXPECT_TRUE(GameData::IsSoundsEnabled());
    EXPECT_TRUE(GameData::ShowTutorial());
    EXPECT_TRUE(GameData::ShowIntro());
    EXPECT_FALSE(GameData::ShowOutro());
    EXPECT_FALSE(GameData::IsGameFinished());
    // Reading missing keys must not store their defaults.
    EXPECT_TRUE(Keys(store).empty());
}

TEST_F(GameDataTest, PendingTutorialWipesTheWholeStoreOnLoad) {
    const struct {
        const char* what;
        bool hasKey;
        int stored;
        bool wiped;
    } cases[] = {{"no key: tutorial pending", false, 0, true},
                 {"stored 1", true, 1, true},
                 {"stored 0", true, 0, false},
                 {"stored 2 reads false", true, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        // Memory gets 3 and the store then gets 4, so the level after the load shows which one
        // won. A wipe removes the key before it is read and leaves 3; a kept store yields 4.
        GameData::SetActualLevelId(3);  // already in memory before the load
        store.SetInt("actualStageId", 4);
        store.SetInt("showIntro", 0);
        store.SetInt("isGameFinished", 1);
        store.SetInt("coins", 500);
        store.SetInt("languageIdx", 3);
        store.SetInt("showTurboTutorial", 1);
        store.SetGhost("lvl_4_1", "a run");  // the best runs go with the bests
        if (c.hasKey) store.SetInt("showTutorial", c.stored);

        GameData::LoadGameData();
        // A stored 1 or a missing key means the tutorial is pending, and exactly then the store is
        // wiped, so one column serves both checks. Any other number, such as 2, reads as false.
        EXPECT_EQ(GameData::ShowTutorial(), c.wiped);
        // Completely empty is right here because none of the keys written above is among the few
        // that a wipe keeps.
        EXPECT_EQ(store.Entries().empty(), c.wiped);
        EXPECT_EQ(store.GhostNames().empty(), c.wiped);
        // The flags read before the wipe keep what was read; later keys are gone and memory stays.
        EXPECT_FALSE(GameData::ShowIntro());
        EXPECT_TRUE(GameData::IsGameFinished());
        EXPECT_EQ(GameData::ActualLevelId(), c.wiped ? 3 : 4);
    }
}

TEST_F(GameDataTest, SplashReadOfTheTutorialFlagWipesAlone) {
    store.SetInt("coins", 10);
    // Reading this one flag is enough to trigger the wipe; no full load is needed. The missing key
    // counts as pending.
    GameData::LoadShowTutorial();
    EXPECT_TRUE(Keys(store).empty());

    TutorialDone();
    store.SetInt("coins", 10);
    GameData::LoadShowTutorial();
    EXPECT_FALSE(GameData::ShowTutorial());
    EXPECT_EQ(Keys(store), std::vector<std::string>({"coins", "showTutorial"}));
}

TEST_F(GameDataTest, TheTutorialWipeKeepsTheWindowModeTheKeyBindingsAndTheGhostSwitch) {
    store.SetInt("coins", 10);
    store.SetInt("fullScreen", 1);
    store.SetText("controls", "gas key W");
    store.SetInt("isGhostEnabled", 0);
    GameData::LoadShowTutorial();
    // The coins are gone, and no showTutorial key was added by the read.
    EXPECT_EQ(Keys(store), std::vector<std::string>({"controls", "fullScreen", "isGhostEnabled"}));
    EXPECT_EQ(store.GetText("controls"), "gas key W");
    EXPECT_EQ(store.GetInt("fullScreen"), 1);
    EXPECT_EQ(store.GetInt("isGhostEnabled"), 0);
}

TEST_F(GameDataTest, EverySetterWritesItsKeyAtOnce) {
    // Each row sets something other than the initial value, so a setter that ignored its argument
    // and stored the initial value would fail.
    const struct {
        const char* key;
        std::function<void()> set;
        int stored;
    } cases[] = {
        {"actualStageId", [] { GameData::SetActualLevelId(4); }, 4},
        {"actualSectionId", [] { GameData::SetActualSectionId(2); }, 2},
        {"actualCarIndex", [] { GameData::SetActualCarIndex(3); }, 3},
        {"isMusicEnabled", [] { GameData::EnableMusic(false); }, 0},
        {"isSoundsEnabled", [] { GameData::EnableSounds(false); }, 0},
        {"isGhostEnabled", [] { GameData::EnableGhost(false); }, 0},
        {"showTutorial", [] { GameData::SetShowTutorial(false); }, 0},
        {"showIntro", [] { GameData::SetIntro(false); }, 0},
        {"showOutro", [] { GameData::SetOutro(true); }, 1},
        {"isGameFinished", [] { GameData::SetIfGameIsFinished(true); }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Clears the key of the previous row; the check below expects exactly one key.
        SetUp();
        c.set();
        EXPECT_EQ(Keys(store), std::vector<std::string>({c.key}));
        // The default of -1 tells a missing key from a stored 0.
        EXPECT_EQ(store.GetInt(c.key, -1), c.stored);
    }
}

TEST_F(GameDataTest, UnlockingAndUpgradingStoreTheWholeArray) {
    GameData::UnlockCar(1);
    EXPECT_TRUE(GameData::IsCarUnlocked(1));
    // The literal pins the stored format itself. A comparison through PrefsCodec would still pass
    // if the encoding changed, although existing saves could then no longer be read.
    EXPECT_EQ(store.GetText("unlockedCars"), "AgYAAAAD");

    GameData::IncreaseCarUpdateLevel(3, int(hh::CarUpgrades::Fuel));
    GameData::IncreaseCarUpdateLevel(3, int(hh::CarUpgrades::Fuel));
    EXPECT_EQ(GameData::GetCarUpgradeLevel(3, int(hh::CarUpgrades::Fuel)), 2);
    // One raised level rewrites all eight values of that car under its own key; Fuel has index 4.
    // The other cars get no key.
    EXPECT_EQ(store.GetText("car3"), PrefsCodec::EncodeIntArray({0, 0, 0, 0, 2, 0, 0, 0}));
    EXPECT_EQ(Keys(store), std::vector<std::string>({"car3", "unlockedCars"}));

    GameData::SetUpgradeLevels(5, {1, 2, 3, 0, 0, 0, 0, 6});
    EXPECT_EQ(store.GetText("car5"), PrefsCodec::EncodeIntArray({1, 2, 3, 0, 0, 0, 0, 6}));
}

TEST_F(GameDataTest, BestResultsTakeThreeSlotsPerSectionInStageOrder) {
    // The first slot is ((stage - 1) * 3 + (section - 1)) * 3, with distance, average speed and
    // zombies following each other. Stage 4, section 2 gives (9 + 1) * 3 = 30, and stage 6,
    // section 3 gives 51, so its last value sits in slot 53.
    const struct { int stage, section, base; } cases[] = {{1, 1, 0}, {1, 3, 6}, {2, 1, 9}, {4, 2, 30}, {6, 3, 51}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        SetUp();
        GameData::SetBestDistance(120.5f, c.stage, c.section);
        GameData::SetBestAvgSpeed(33.0f, c.stage, c.section);
        GameData::SetMostZombiesHit(7.0f, c.stage, c.section);
        EXPECT_EQ(GameData::GetBestDistance(c.stage, c.section), 120.5f);
        EXPECT_EQ(GameData::GetBestAvgSpeed(c.stage, c.section), 33.0f);
        EXPECT_EQ(GameData::GetMostZombiesHit(c.stage, c.section), 7.0f);

        // Six stages of three sections with three values each make 54. Comparing the whole array
        // also proves that no neighbouring slot was touched.
        std::vector<float> expected(54, 0.0f);
        expected[std::size_t(c.base)] = 120.5f;
        expected[std::size_t(c.base + 1)] = 33.0f;
        expected[std::size_t(c.base + 2)] = 7.0f;
        EXPECT_EQ(StoredBests(store), expected);
    }
}

TEST_F(GameDataTest, LoadRestoresEverythingTheSettersStored) {
    // Has to be stored as false, or the load below would find the tutorial pending and wipe the
    // rest before reading it.
    GameData::SetShowTutorial(false);
    GameData::SetIntro(false);
    GameData::SetOutro(true);
    GameData::SetIfGameIsFinished(true);
    GameData::SetActualLevelId(5);
    GameData::SetActualSectionId(3);
    GameData::SetActualCarIndex(4);
    GameData::UnlockCar(4);
    GameData::SetUpgradeLevels(4, {8, 3, 2, 1, 0, 3, 6, 5});
    GameData::SetBestAvgSpeed(41.25f, 5, 2);
    GameData::EnableMusic(false);
    GameData::EnableSounds(false);
    GameData::EnableGhost(false);

    // Puts memory back to the initial values while the store keeps its keys, so what is checked
    // after the load can only have come from the store.
    GameData::ResetToInitialValues();
    EXPECT_TRUE(GameData::IsGhostEnabled());
    GameData::LoadGameData();
    EXPECT_FALSE(GameData::ShowTutorial());
    EXPECT_FALSE(GameData::ShowIntro());
    EXPECT_TRUE(GameData::ShowOutro());
    EXPECT_TRUE(GameData::IsGameFinished());
    EXPECT_EQ(GameData::ActualLevelId(), 5);
    EXPECT_EQ(GameData::ActualSectionId(), 3);
    EXPECT_EQ(GameData::ActualCarIndex(), 4);
    EXPECT_TRUE(GameData::IsCarUnlocked(4));
    EXPECT_FALSE(GameData::IsCarUnlocked(3));
    // 8 + 3 + 2 + 1 + 0 + 3 + 6 + 5 = 28.
    EXPECT_EQ(GameData::GetTotalUpgrades(4), 28);
    EXPECT_EQ(GameData::GetCarUpgradeLevel(4, int(hh::CarUpgrades::Transmission)), 5);
    EXPECT_EQ(GameData::GetBestAvgSpeed(5, 2), 41.25f);
    EXPECT_FALSE(GameData::IsMusicEnabled());
    EXPECT_FALSE(GameData::IsSoundsEnabled());
    EXPECT_FALSE(GameData::IsGhostEnabled());
}

TEST_F(GameDataTest, LoadLowersLevelsAboveTheMaximumAndWritesStoredCarsBack) {
    TutorialDone();
    store.SetText("car3", PrefsCodec::EncodeIntArray({0, 0, 0, 0, 12, 0, 0, 0}));
    // Each level is one above its maximum, so each has to come down by one: 9 to 8, 4 to 3 and 7
    // to 6. Car 3 shows that a larger excess also ends at the maximum, 12 to 8, and car 5 that
    // valid levels pass unchanged.
    store.SetText("car4", PrefsCodec::EncodeIntArray({9, 4, 4, 4, 9, 4, 7, 7}));
    store.SetText("car5", PrefsCodec::EncodeIntArray({1, 1, 1, 1, 1, 1, 1, 1}));
    GameData::LoadGameData();

    EXPECT_EQ(GameData::GetCarUpgradeLevel(3, int(hh::CarUpgrades::Fuel)), 8);
    EXPECT_EQ(store.GetText("car3"), PrefsCodec::EncodeIntArray({0, 0, 0, 0, 8, 0, 0, 0}));
    EXPECT_EQ(store.GetText("car4"), PrefsCodec::EncodeIntArray({8, 3, 3, 3, 8, 3, 6, 6}));
    EXPECT_EQ(store.GetText("car5"), PrefsCodec::EncodeIntArray({1, 1, 1, 1, 1, 1, 1, 1}));
    // Cars without a key are neither clamped nor written.
    EXPECT_EQ(Keys(store), std::vector<std::string>({"car3", "car4", "car5", "showTutorial"}));
}

TEST_F(GameDataTest, DamagedValueKeepsTheCurrentValuesAndLogsOneLineNamingTheKey) {
    const struct {
        const char* key;
        std::function<void(hh::SettingsStore&)> damage;
    } cases[] = {
        {"unlockedCars",
         [](auto& s) {
             // A valid array of the right type but with two values instead of six.
             s.SetText("unlockedCars", PrefsCodec::EncodeBoolArray({true, true}));
         }},
        {"unlockedCars", [](auto& s) { s.SetText("unlockedCars", "AgYAAA!B"); }},
        {"unlockedCars",
         [](auto& s) {
             // The right count of six, but integers where booleans are expected.
             s.SetText("unlockedCars", PrefsCodec::EncodeIntArray({1, 1, 1, 1, 1, 1}));
         }},
        {"bestResults",
         [](auto& s) { s.SetText("bestResults", PrefsCodec::EncodeFloatArray(std::vector<float>(53))); }},
        {"bestResults", [](auto& s) { s.SetText("bestResults", "not base64"); }},
        {"bestResults",
         [](auto& s) {
             std::vector<float> bests(54);
             bests[9] = 250.0f;  // stage 2, section 1
             // One NaN makes the whole array unusable. Slot 9 equals what memory already holds, so
             // the telling check is the best of stage 1, section 1, which must stay 0 and not
             // become NaN.
             bests[0] = std::nanf("");
             s.SetText("bestResults", PrefsCodec::EncodeFloatArray(bests));
         }},
        // clang-format off
        {"car2", [](auto& s) { s.SetText("car2", PrefsCodec::EncodeIntArray({3, 3, 3, 3, 3, 3})); }},
        {"car2", [](auto& s) { s.SetText("car2", PrefsCodec::EncodeFloatArray({3, 3, 3, 3, 3, 3, 3, 3})); }},
        // clang-format on
        {"actualStageId", [](auto& s) { s.SetInt("actualStageId", 9); }},
        {"actualSectionId", [](auto& s) { s.SetInt("actualSectionId", 0); }},
        {"actualCarIndex", [](auto& s) { s.SetInt("actualCarIndex", -1); }},
    };
    // All within the maxima, so the load has nothing to lower, and different as a whole from the
    // rows of threes used as damage.
    const std::array<int, hh::kCarUpgradeKinds> car2Levels{1, 2, 3, 0, 4, 0, 5, 6};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        SetUp();
        TutorialDone();
        GameData::SetActualLevelId(2);
        GameData::SetActualSectionId(2);
        GameData::SetActualCarIndex(1);
        GameData::UnlockCar(1);
        GameData::SetUpgradeLevels(2, car2Levels);
        GameData::SetBestDistance(250.0f, 2, 1);
        // Comes after the setters, which would otherwise overwrite the damaged key with good
        // values.
        c.damage(store);

        // Created just before the load, so the count of one line covers the load alone.
        hh::test::LogCapture log;
        GameData::LoadGameData();
        EXPECT_EQ(GameData::ActualLevelId(), 2);
        EXPECT_EQ(GameData::ActualSectionId(), 2);
        EXPECT_EQ(GameData::ActualCarIndex(), 1);
        EXPECT_TRUE(GameData::IsCarUnlocked(1));
        EXPECT_FALSE(GameData::IsCarUnlocked(2));
        EXPECT_EQ(GameData::GetBestDistance(2, 1), 250.0f);
        // A slot that was never set: it would change if a damaged array were taken over in part.
        EXPECT_EQ(GameData::GetBestDistance(1, 1), 0.0f);
        for (int k = 0; k < hh::kCarUpgradeKinds; ++k) EXPECT_EQ(GameData::GetCarUpgradeLevel(2, k), car2Levels[k]);

        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("\"" + std::string(c.key) + "\""), std::string::npos) << lines[0];
    }
}

TEST_F(GameDataTest, IndicesOutsideTheTablesAreRefusedWithoutWriting) {
    hh::test::LogCapture log;
    // Cars run from 0 to 5, kinds from 0 to 7, stages from 1 to 6 and sections from 1 to 3; these
    // five calls each step just outside one of those ranges.
    GameData::UnlockCar(6);
    GameData::IncreaseCarUpdateLevel(-1, 0);
    GameData::IncreaseCarUpdateLevel(0, 8);
    GameData::SetBestDistance(10.0f, 7, 1);
    GameData::SetMostZombiesHit(10.0f, 1, 0);
    EXPECT_TRUE(Keys(store).empty());
    // Reads outside the tables answer with false or 0. The five lines expected at the end match
    // the five refused changes above.
    EXPECT_FALSE(GameData::IsCarUnlocked(-1));
    EXPECT_EQ(GameData::GetCarUpgradeLevel(6, 0), 0);
    EXPECT_EQ(GameData::GetBestAvgSpeed(0, 1), 0.0f);
    EXPECT_EQ(log.Lines().size(), 5u);
}

TEST_F(GameDataTest, FullScreenAndTheControlsAreStoredTheMomentTheyChange) {
    TutorialDone();
    GameData::SetFullScreen(true);
    EXPECT_EQ(store.GetInt("fullScreen"), 1);
    // Clears the flag in memory, so the true below is read from the store.
    GameData::ResetToInitialValues();
    EXPECT_TRUE(GameData::LoadFullScreen());

    hh::Input& input = hh::Input::Instance();
    // The second line names an unknown key. It is reported with its line number and skipped: Gas
    // still becomes G from the first line, and Turbo keeps its SPACE binding.
    store.SetText("controls", "gas key G\nturbo key NoSuchKey\n");
    {
        hh::test::LogCapture log;
        GameData::LoadControls(input);
        EXPECT_NE(log.Text().find("\"controls\" line 2: unknown key 'NoSuchKey'"), std::string::npos) << log.Text();
    }
    EXPECT_EQ(input.Bindings().DisplayName(hh::Control::Gas, hh::InputDevice::Keyboard), "G");
    EXPECT_EQ(input.Bindings().DisplayName(hh::Control::Turbo, hh::InputDevice::Keyboard, 1), "SPACE");
    // While listening, a press and release of X on the pad rebinds Retry. The change writes the
    // bindings out again as a whole, so the earlier G for Gas has to be in the text as well.
    input.StartListening(hh::Control::Retry, hh::InputDevice::Gamepad);
    input.InjectPad(hh::PadInput::X, true);
    input.InjectPad(hh::PadInput::X, false);
    EXPECT_NE(store.GetText("controls").find("retry pad x\n"), std::string::npos) << store.GetText("controls");
    EXPECT_NE(store.GetText("controls").find("gas key G\n"), std::string::npos);
    input.OnBindingsChanged().Clear();  // the writer would outlive this test's store
    // The input object is shared by the whole process, so the default bindings are put back for
    // later tests. With the writer cleared first, this cannot be stored.
    input.SetBindings(hh::InputBindings());
    input.Reset();
}

TEST(GameDataStore, ADestroyedStoreReadsAsNoneInsteadOfDangling) {
    // Kept only to compare addresses; it is not dereferenced after the store has gone.
    const hh::SettingsStore* gone = nullptr;
    {
        hh::MemorySettingsStore store;
        GameData::UseStore(store);
        gone = &store;
        EXPECT_EQ(&GameData::Store(), gone);
    }
    EXPECT_NE(&GameData::Store(), gone);
    GameData::SetActualLevelId(2);  // reaches the stand-in, not freed memory
    EXPECT_EQ(GameData::Store().GetInt("actualStageId"), 2);
    // Drops the level 2 set above, which would otherwise stay in static memory for later tests.
    GameData::ResetToInitialValues();
}

namespace {

// GameData on a real save file, written with the sqlite3 shell's rows where a test needs a damaged one.
class GameDataSaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/hh-save-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = (dir_ / "settings.db").string();
        hh::ProcessState::ResetAll();
    }
    void TearDown() override {
        hh::ProcessState::ResetAll();
        fs::remove_all(dir_);
    }
    // A save of a player on stage 3 with 500 coins, then the rows of `sql`.
    void MakeSave(const std::string& sql) const {
        {
            // The inner scope closes this store before a second connection edits the same file.
            hh::SqliteSettingsStore store(path_);
            store.SetInt("showTutorial", 0);
            store.SetInt("actualStageId", 3);
            store.SetInt("actualSectionId", 2);
            store.SetInt("actualCarIndex", 2);
            store.SetInt("coins", 500);
            store.SetText("unlockedCars", PrefsCodec::EncodeBoolArray({true, true, true, false, false, false}));
            store.SetText("car2", PrefsCodec::EncodeIntArray({1, 2, 3, 0, 4, 0, 5, 6}));
        }
        sqlite3* db = nullptr;
        // A failed ASSERT returns from this helper only; the calling test carries on with its own
        // checks.
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    void Load(hh::SettingsStore& store) const {
        // Follows the order of a real start: the game data first, since it may wipe the store,
        // then the coins, then the grant that depends on both.
        GameData::UseStore(store);
        GameData::LoadGameData();
        hh::CoinManager::LoadCoins();
        hh::CoinManager::GrantFirstStartCoins();
    }
    // Finds the copies by the start of their file name, since the rest of the name varies; rfind
    // with position 0 matches at the beginning only.
    std::vector<fs::path> Copies() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0) out.push_back(entry.path());
        return out;
    }
    // The value of `key` in the one copy kept aside.
    std::string CopiedText(const std::string& key) const {
        auto copies = Copies();
        // Returns the count as text instead of failing, so the caller's comparison prints how many
        // copies there were.
        if (copies.size() != 1) return "<" + std::to_string(copies.size()) + " copies>";
        hh::SqliteSettingsStore copy(copies[0].string());
        return copy.GetText(key, "<none>");
    }

    fs::path dir_;
    std::string path_;
};

}  // namespace

// A flag that is present but unreadable must not count as a pending tutorial, because that would
// wipe the save. Only a missing key or a stored 1 does that.
TEST_F(GameDataSaveFileTest, OneBadTutorialFlagKeepsTheWholeSave) {
    const struct {
        const char* what;
        const char* row;
    } cases[] = {
        {"typed as text", "'0'"},
        {"a blob", "x'00'"},
        {"a number past 32 bits", "4294967296"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp, so each row first removes the current directory and
        // then gets a fresh one with no file from the row before.
        TearDown();
        SetUp();
        hh::test::LogCapture log;
        // The row text goes into the statement as it stands, so the SQL literal decides the type
        // of the value: quoted text, a blob, or 4294967296, which is 2 to the power of 32.
        MakeSave(std::string("UPDATE prefs SET value = ") + c.row + " WHERE key = 'showTutorial'");
        {
            hh::SqliteSettingsStore store(path_);
            Load(store);
            EXPECT_FALSE(GameData::ShowTutorial());
            EXPECT_EQ(GameData::ActualLevelId(), 3);
            // Index 6 of the levels that MakeSave stored for car 2.
            EXPECT_EQ(GameData::GetCarUpgradeLevel(2, 6), 5);
            EXPECT_EQ(hh::CoinManager::Coins(), 500);
        }
        // Opened after the first store has closed, so these values come from the file and show
        // that nothing was wiped there.
        hh::SqliteSettingsStore reopened(path_);
        EXPECT_EQ(reopened.GetInt("coins"), 500);
        EXPECT_EQ(reopened.GetInt("actualStageId"), 3);
        EXPECT_TRUE(reopened.HasKey("showTutorial"));
    }
}

TEST_F(GameDataSaveFileTest, NumbersTypedAsTextLoadAndTheNextPaymentAddsToThem) {
    hh::test::LogCapture log;
    // The coins row gets a text value and keeps its kind; the section row changes both. Either way
    // the digits have to be read as a number.
    MakeSave(
        "UPDATE prefs SET value = '12345' WHERE key = 'coins';"
        "UPDATE prefs SET kind = 'text', value = '3' WHERE key = 'actualSectionId'");
    {
        hh::SqliteSettingsStore store(path_);
        Load(store);
        EXPECT_EQ(hh::CoinManager::Coins(), 12345);
        EXPECT_EQ(GameData::ActualSectionId(), 3);
        // 12345 + 5 = 12350 in the file shows that the payment started from the loaded balance and
        // not from 0.
        hh::CoinManager::AddCoins(5);
    }
    EXPECT_EQ(hh::SqliteSettingsStore(path_).GetInt("coins"), 12350);
    // Readable values lose nothing, so no copy is set aside.
    EXPECT_TRUE(Copies().empty());
}

TEST_F(GameDataSaveFileTest, ProgressThatIsWrittenOverOrClearedIsCopiedAsideFirst) {
    // A full array of 54 that decodes properly but holds a NaN in its first slot. Its row is
    // inserted and not updated, because MakeSave stores no bests.
    const std::string nanBests = PrefsCodec::EncodeFloatArray([] {
        std::vector<float> bests(54);
        bests[0] = std::nanf("");
        return bests;
    }());
    const struct {
        const char* what;
        std::string sql;
        const char* key;  // its damaged value must be in the copy
        std::string value;
    } cases[] = {
        {"a damaged upgrade array", "UPDATE prefs SET value = 'garbage!' WHERE key = 'car2'", "car2", "garbage!"},
        {"a best that is not a number", "INSERT INTO prefs VALUES('bestResults', 'text', '" + nanBests + "')",
         "bestResults", nanBests},
        {"a tutorial due over progress", "DELETE FROM prefs WHERE key = 'showTutorial'", "unlockedCars",
         PrefsCodec::EncodeBoolArray({true, true, true, false, false, false})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        hh::test::LogCapture log;
        MakeSave(c.sql);
        {
            hh::SqliteSettingsStore store(path_);
            Load(store);
            // Setting one best rewrites the whole array, so this replaces the damaged bests; their
            // old text has to be in a copy by then. The other two rows lose their old value during
            // the load already, through the repaired car or the wipe.
            GameData::SetBestDistance(100.0f, 1, 1);
        }
        // The copy has to hold the text exactly as it was before the loss, damaged or not.
        EXPECT_EQ(CopiedText(c.key), c.value);
        EXPECT_NE(log.Text().find(Copies().at(0).string()), std::string::npos) << log.Text();
    }
}
