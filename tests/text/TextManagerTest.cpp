/*
 * Checks the layer that keeps upper-cased texts ready for the interface: which language it starts
 * in, what a change of language refreshes, who is told, and how coin amounts are written. It reads
 * through the shared LocalizationManager, so the fixture points that at a small table before each
 * test and back at the default one afterwards. The last two tests need no loaded language and do
 * without the fixture.
 */
#include "text/TextManager.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "TextFixtures.h"
#include "platform/store/MemorySettingsStore.h"
#include "text/LocalizationManager.h"

using namespace hh;

namespace {
// Both managers hold static state that outlives a test, so it is reset on both sides of each one.
class TextManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TextManager::Reset();
        LocalizationManager::i().SetTableFile(test::Fixture("small.xml"));
        DeviceSpeaks("English");
    }
    void TearDown() override {
        TextManager::Reset();
        LocalizationManager::ClearLanguageOverride();
        LocalizationManager::SetSystemLanguageQuery({});
        // The default file is read again here, so that later tests in the same process do not find
        // the fixture's texts in the shared instance.
        LocalizationManager::i().SetTableFile(LocalizationManager::DefaultTableFile);
        LocalizationManager::i().init("English");
    }
    static void DeviceSpeaks(const std::string& name) {
        // Captured by value, since the query is called long after the parameter is gone.
        LocalizationManager::SetSystemLanguageQuery([name] { return name; });
    }

    // A member, so it also covers the log lines of SetUp and TearDown.
    test::LogCapture log_;
    MemorySettingsStore store_;
};
}  // namespace

TEST_F(TextManagerTest, StartUpFollowsTheOverrideThenTheStoredChoiceThenTheDevice) {
    struct Case {
        const char* overrideName;  // "" for none
        int stored;                // -1 for no key
        const char* device;
        int languageIdx;
        const char* play;
    };
    const Case cases[] = {
        {"", -1, "German", 1, "SPIELEN"},       // first start: the device, not stored
        {"", 5, "Russian", 5, "JOGAR"},         // the stored choice wins over the device
        {"", -1, "Slovak", 0, "PLAY"},          // a language the game lacks: English
        {"", 9, "French", 3, "JOUER"},          // a damaged index: the device
        {"italian", 5, "Russian", 4, "GIOCA"},  // --lang wins and stores nothing
    };
    for (const Case& c : cases) {
        // Store and override are cleared in each pass; otherwise the 5 stored by the second case
        // would decide the third, which expects the device to be asked.
        store_.DeleteAll();
        if (c.stored >= 0) store_.SetInt(TextManager::LanguageIdxKey, c.stored);
        LocalizationManager::ClearLanguageOverride();
        // The first character tells whether there is a name. The braces keep the macro's own if
        // and else apart from this if.
        if (*c.overrideName) { ASSERT_TRUE(LocalizationManager::OverrideLanguage(c.overrideName)); }
        DeviceSpeaks(c.device);

        TextManager::InitLanguage(store_);
        EXPECT_EQ(TextManager::languageIdx, c.languageIdx) << c.device;
        EXPECT_EQ(TextManager::playText, c.play) << c.device;
        // Start-up only reads the key: it neither adds one after following the device nor replaces
        // a damaged 9 or an overridden 5.
        EXPECT_EQ(store_.HasKey(TextManager::LanguageIdxKey), c.stored >= 0) << c.device;
        if (c.stored >= 0) { EXPECT_EQ(store_.GetInt(TextManager::LanguageIdxKey), c.stored) << c.device; }
    }
    // Caused by the case with the stored 9, the one index outside 0 to 6.
    EXPECT_NE(log_.Text().find("\"languageIdx\" holds no language index"), std::string::npos);
}

TEST_F(TextManagerTest, CacheHoldsUpperCasedTextsLiteralsAndEmptyTextsForMissingIds) {
    TextManager::InitLanguage(store_);
    EXPECT_EQ(TextManager::pauseText, "PAUSE");
    EXPECT_EQ(TextManager::stageText, "STAGE");
    EXPECT_EQ(TextManager::upgradeNameTexts[2], "ARMOR");  // UPG_3, the third kind
    EXPECT_EQ(TextManager::upgradeNameTexts[0], "");       // no UPG_1 in this table
    EXPECT_EQ(TextManager::garageText, "");
    EXPECT_EQ(TextManager::maxText, "MAX");
    EXPECT_EQ(TextManager::yesText, "YES");
    EXPECT_EQ(TextManager::noText, "NO");

    // Index 6 is Russian. The cached texts change with it while the literal "MAX" stays, and
    // GetText upper-cases as well: the table holds "Этап".
    TextManager::ChangeLanguage(6);
    EXPECT_EQ(TextManager::stageText, "ЭТАП");
    EXPECT_EQ(TextManager::upgradeNameTexts[2], "БРОНЯ");
    EXPECT_EQ(TextManager::maxText, "MAX");
    EXPECT_EQ(TextManager::GetText("STAGE"), "ЭТАП");
}

TEST_F(TextManagerTest, ChangingTheLanguageLeavesTheIndexAndTheStoreToTheSettingsWindow) {
    TextManager::InitLanguage(store_);
    TextManager::ChangeLanguage(3);
    EXPECT_EQ(TextManager::playText, "JOUER");
    // Still 0 from InitLanguage: a change of language swaps the texts only, so a choice can be
    // previewed without being kept.
    EXPECT_EQ(TextManager::languageIdx, 0);
    EXPECT_FALSE(store_.HasKey(TextManager::LanguageIdxKey));

    // The caller sets the index and then saves it. SaveLanguageIdx takes no store; the value lands
    // in the one given to InitLanguage.
    TextManager::languageIdx = 3;
    TextManager::SaveLanguageIdx();
    EXPECT_EQ(store_.GetInt(TextManager::LanguageIdxKey, -1), 3);

    TextManager::ChangeLanguage(42);  // out of range: English, never a crash
    EXPECT_EQ(TextManager::playText, "PLAY");
}

TEST_F(TextManagerTest, ListenersAndTheVersionFollowEveryReload) {
    std::vector<std::string> seen;
    // Each listener records playText as it finds it, which shows that the cache is refilled before
    // listeners are called.
    int first = TextManager::AddLanguageListener([&] { seen.push_back("first " + TextManager::playText); });
    TextManager::AddLanguageListener([&] { seen.push_back("second " + TextManager::playText); });
    // Only the difference is compared, so the starting value does not matter.
    uint64_t version = TextManager::Version();

    TextManager::InitLanguage(store_);
    TextManager::RemoveLanguageListener(first);
    TextManager::ChangeLanguage(1);

    EXPECT_EQ(TextManager::Version(), version + 2);
    // Loading English calls both in the order they were added; after the first is removed, German
    // reaches only the second.
    EXPECT_EQ(seen, (std::vector<std::string>{"first PLAY", "second PLAY", "second SPIELEN"}));
}

TEST(TextManagerCoins, AmountsCarryTheCoinTagAndAreGroupedByThreeWhenAsked) {
    struct Case {
        int64_t amount;
        bool grouped;
        const char* text;
    };
    // Groups are counted from the right, and the sign is not a digit: -12345 becomes "-12 345",
    // while -123 gets no space after its minus.
    const Case cases[] = {
        {0, true, "0 <sprite=0>"},
        {999, true, "999 <sprite=0>"},
        {1000, true, "1 000 <sprite=0>"},
        {12345, true, "12 345 <sprite=0>"},
        {1234567, true, "1 234 567 <sprite=0>"},
        {-12345, true, "-12 345 <sprite=0>"},
        {-123, true, "-123 <sprite=0>"},
        {12345, false, "12345 <sprite=0>"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextManager::FormatCoins(c.amount, c.grouped), c.text) << c.amount;
    EXPECT_EQ(TextManager::coinTag, " <sprite=0>");
}

TEST(TextManagerNames, LanguageIndexOfExactNames) {
    struct Case {
        const char* name;
        int index;
    };
    // An unknown name gives 0, the same as English, so the result alone cannot tell the two apart.
    const Case cases[] = {{"English", 0},    {"German", 1},  {"Spanish", 2}, {"French", 3}, {"Italian", 4},
                          {"Portuguese", 5}, {"Russian", 6}, {"russian", 0}, {"Slovak", 0}, {"", 0}};
    for (const Case& c : cases) EXPECT_EQ(TextManager::GetLanguageIndex(c.name), c.index) << c.name;
}
