/*
 * Checks how a language name is derived from a locale string and from the process environment. The
 * second test overwrites real environment variables, so it saves them first and restores them at
 * the end.
 */
#include "text/SystemLanguage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

using hh::SystemLanguage;

TEST(SystemLanguage, NamesTheLanguageOfALocale) {
    struct Case {
        const char* locale;
        const char* name;
    };
    // Only the part before the territory counts, in either case: "RU_ru" gives Russian. A language
    // can be named though the game has no texts for it, as with Slovak.
    const Case cases[] = {
        {"de_DE.UTF-8", "German"}, {"es_MX.UTF-8", "Spanish"}, {"es", "Spanish"}, {"pt_BR", "Portuguese"},
        {"fr_CA.UTF-8@euro", "French"}, {"RU_ru", "Russian"}, {"sk_SK.UTF-8", "Slovak"}, {"zh_CN.GB2312", "Chinese"},
        {"C", ""}, {"C.UTF-8", ""}, {"POSIX", ""}, {"", ""}, {"xx_YY", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SystemLanguage::NameOfLocale(c.locale), c.name) << c.locale;
}

TEST(SystemLanguage, FollowsTheEnvironmentInGettextOrder) {
    const char* vars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    // Copies, because setenv may invalidate what getenv returned; an empty optional means the
    // variable was not set.
    std::optional<std::string> saved[4];
    for (int k = 0; k < 4; ++k)
        if (const char* v = std::getenv(vars[k])) saved[k] = v;

    struct Case {
        const char* language;
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* name;
    };
    const Case cases[] = {
        {"", "", "", "it_IT.UTF-8", "Italian"},
        {"", "", "fr_FR.UTF-8", "it_IT.UTF-8", "French"},
        {"", "de_AT.UTF-8", "fr_FR.UTF-8", "it_IT.UTF-8", "German"},
        {"ru:en", "de_AT.UTF-8", "", "", "Russian"},
        {"ru:en", "C", "", "", ""},  // the C locale ignores LANGUAGE
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const char* values[] = {c.language, c.lcAll, c.lcMessages, c.lang};
        // Unused variables are set to "", which has to count as unset: in the first case three
        // empty ones let LANG decide.
        for (int k = 0; k < 4; ++k) setenv(vars[k], values[k], 1);
        EXPECT_EQ(SystemLanguage::FromEnvironment(), c.name) << c.language << "|" << c.lcAll << "|" << c.lang;
    }
    // A variable that did not exist is removed again, not left behind empty.
    for (int k = 0; k < 4; ++k) saved[k] ? setenv(vars[k], saved[k]->c_str(), 1) : unsetenv(vars[k]);
}
