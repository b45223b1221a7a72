/*
 * Exercises the text table through small fixture files: the choice of language, lookups, loading
 * twice, and the log lines for damaged input. Most tests get a table of their own from Loaded, so
 * nothing carries over between them. The device query and the language override are static
 * instead, so the tests that set them put them back at their end.
 */
#include "text/LocalizationManager.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"
#include "TextFixtures.h"

using namespace hh;
using test::Fixture;

namespace {
// The file has to be set before init, which reads it.
LocalizationManager Loaded(const std::string& fixture, const std::string& language) {
    LocalizationManager table;
    table.SetTableFile(Fixture(fixture));
    table.init(language);
    return table;
}
}  // namespace

// The match is case-sensitive, so "german" ends up in English just like the unsupported "Slovak".
TEST(LocalizationManager, ChoosesTheLanguageByItsExactEnglishName) {
    test::LogCapture quiet;
    struct Case {
        const char* name;
        const char* code;
        const char* play;
    };
    const Case cases[] = {
        {"English", "en", "Play"},   {"German", "de", "Spielen"}, {"Spanish", "es", "Jugar"},
        {"French", "fr", "Jouer"},   {"Italian", "it", "Gioca"},  {"Portuguese", "pt", "Jogar"},
        {"Russian", "ru", "Играть"}, {"german", "en", "Play"},    {"Slovak", "en", "Play"},
        {"Chinese", "en", "Play"},   {"Unknown", "en", "Play"},   {"", "en", "Play"},
    };
    for (const Case& c : cases) {
        // A new table for each case keeps a failed choice from hiding behind the last one:
        // "german" comes right after "Russian" and would read "Играть" if anything were left over.
        LocalizationManager table = Loaded("small.xml", c.name);
        EXPECT_EQ(table.CurrentLanguage(), c.code) << c.name;
        EXPECT_EQ(table.GetText("PLAY1"), c.play) << c.name;
    }
}

TEST(LocalizationManager, LooksUpByLanguageCodeAndGivesEmptyTextsForWhatIsMissing) {
    test::LogCapture quiet;
    LocalizationManager table = Loaded("small.xml", "German");
    // A lookup with a code ignores the current language, here German.
    EXPECT_EQ(table.GetText("ru", "STAGE"), "Этап");
    EXPECT_EQ(table.GetText("PAUSE"), "");        // an empty <de> stays empty
    EXPECT_EQ(table.GetText("sk", "PAUSE"), "");  // read by no language of the game
    EXPECT_EQ(table.GetText("NO_SUCH_ID"), "");
    EXPECT_EQ(table.GetText("xx", "PLAY1"), "");
    EXPECT_EQ(LocalizationManager().GetText("PLAY1"), "");  // nothing loaded yet
}

TEST(LocalizationManager, InitAgainRereadsTheSameTable) {
    test::LogCapture quiet;
    LocalizationManager table = Loaded("small.xml", "English");
    // Plain auto makes a copy, so the comparison below is against a snapshot and not against the
    // reloaded table itself.
    auto first = table.LocalizedContent();
    table.init("English");
    EXPECT_EQ(table.LocalizedContent(), first);
    // The outer key is the language code, the inner one the text id: seven languages, with four
    // texts for French.
    EXPECT_EQ(first.size(), 7u);
    EXPECT_EQ(first.at("fr").size(), 4u);
}

TEST(LocalizationManager, DamagedTablesAreReportedWithFileAndLineAndKeepWhatIsUsable) {
    struct Case {
        const char* file;
        const char* message;   // part of the log line that follows the file name
        const char* language;  // a lookup after loading
        const char* id;
        const char* text;
    };
    // What stays usable differs by damage. An absent <ru> falls back to the English "Play",
    // whereas an unreadable root or file leaves even PLAY1 empty.
    const Case cases[] = {
        {"missing.xml", ": file not found", "en", "PLAY1", ""},
        {"bad_xml.xml", ": line 5: ", "de", "PLAY1", "Spielen"},
        {"no_id.xml", ": line 5: <string> without an id", "ru", "PAUSE", "Пауза"},
        {"missing_language.xml", ": line 4: \"PLAY1\" has no <ru> text", "ru", "PLAY1", "Play"},
        {"duplicate_id.xml", ": line 5: id \"PLAY1\" repeats the entry of line 4", "fr", "PLAY1", "Jouer"},
        {"wrong_root.xml", ": line 2: root element is <resources>", "en", "PLAY1", ""},
    };
    for (const Case& c : cases) {
        // One capture per case, so a message can only come from the file under test.
        test::LogCapture log;
        LocalizationManager table = Loaded(c.file, "English");
        // Path and message are searched as one string, so a right message after a wrong file name
        // fails too.
        EXPECT_NE(log.Text().find(Fixture(c.file) + c.message), std::string::npos) << c.file << "\n" << log.Text();
        EXPECT_EQ(table.GetText(c.language, c.id), c.text) << c.file;
    }
}

TEST(LocalizationManager, DeviceLanguageComesFromTheQueryOrIsUnknown) {
    struct Case {
        const char* answer;
        const char* name;
    };
    const Case cases[] = {{"Spanish", "Spanish"}, {"Norwegian Bokmål", "Norwegian Bokmål"}, {"", "Unknown"}};
    for (const Case& c : cases) {
        // The lambda refers to c and is valid only within this pass; the next pass or the reset
        // below replaces it.
        LocalizationManager::SetSystemLanguageQuery([&] { return std::string(c.answer); });
        EXPECT_EQ(LocalizationManager::GetApplicationSystemLanguage(), c.name);
    }
    LocalizationManager::SetSystemLanguageQuery({});
}

TEST(LocalizationManager, OverrideAcceptsNamesAndCodesOfTheSevenLanguagesOnly) {
    test::LogCapture log;
    struct Case {
        const char* given;
        bool accepted;
        const char* kept;
    };
    // The order matters: a refused name must leave the last accepted one in place, so "Klingon"
    // and "Slovak" still show the Portuguese set by "PT".
    const Case cases[] = {
        {"German", true, "German"},       {"russian", true, "Russian"},    {"PT", true, "Portuguese"},
        {"Klingon", false, "Portuguese"}, {"Slovak", false, "Portuguese"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizationManager::OverrideLanguage(c.given), c.accepted) << c.given;
        EXPECT_EQ(LocalizationManager::LanguageOverride(), c.kept) << c.given;
    }
    EXPECT_NE(log.Text().find("Unknown language \"Klingon\""), std::string::npos);
    LocalizationManager::ClearLanguageOverride();
    EXPECT_EQ(LocalizationManager::LanguageOverride(), "");
}
