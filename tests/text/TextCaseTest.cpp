/*
 * Checks upper-casing of UTF-8 text in the scripts of the game's languages, and that malformed
 * bytes survive it.
 */
#include "text/TextCase.h"

#include <gtest/gtest.h>

using hh::TextCase;

TEST(TextCase, UpperCasesLatinAccentsAndCyrillic) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The result can be longer in letters than the input, as "straße" becomes "STRASSE". Tags get
    // no exception: <sprite=0> turns into <SPRITE=0>.
    const Case cases[] = {
        {"Pause", "PAUSE"},
        {"straße", "STRASSE"},
        {"éà", "ÉÀ"},
        {"Étape terminée !", "ÉTAPE TERMINÉE !"},
        {"¿Seguro que quieres salir?", "¿SEGURO QUE QUIERES SALIR?"},
        {"configurações, bônus", "CONFIGURAÇÕES, BÔNUS"},
        {"größer, Räder, Überspringen", "GRÖSSER, RÄDER, ÜBERSPRINGEN"},
        {"œuvre, ÿ, ł, ž", "ŒUVRE, Ÿ, Ł, Ž"},
        {"Колёса, гараж, щит", "КОЛЁСА, ГАРАЖ, ЩИТ"},
        {"ђ, є, ї", "Ђ, Є, Ї"},
        {"12 345 <sprite=0>", "12 345 <SPRITE=0>"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(TextCase::ToUpper(c.in), c.out) << c.in;
}

// The literals are split after \x80 because a following b would be read as another hex digit.
TEST(TextCase, KeepsBytesThatAreNotUtf8) {
    // A lone continuation byte, a cut-off two-byte sequence and an overlong slash pass through untouched.
    EXPECT_EQ(TextCase::ToUpper(std::string("a\x80"
                                            "b")),
              std::string("A\x80"
                          "B"));
    EXPECT_EQ(TextCase::ToUpper(std::string("z\xC3")), std::string("Z\xC3"));
    // The x right after the bad pair is still converted.
    EXPECT_EQ(TextCase::ToUpper(std::string("\xC0\xAFx")), std::string("\xC0\xAFX"));
}
