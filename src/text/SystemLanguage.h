#pragma once
#include <string>
#include <string_view>

namespace hh {

// The device language as its English name ("German"), told from the POSIX locale settings.
class SystemLanguage {
public:
    // The English name of a locale's language: "de_DE.UTF-8" and "de" give "German", "pt_BR" gives
    // "Portuguese". "" for "C", "POSIX", an empty text or a language this list does not know.
    static std::string NameOfLocale(std::string_view locale);
    // The language the environment asks for: the first entry of LANGUAGE, else LC_ALL, LC_MESSAGES, LANG
    // (the order gettext uses). "" when none of them names a known language.
    static std::string FromEnvironment();
};

}  // namespace hh
