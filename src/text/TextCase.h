#pragma once
#include <string>
#include <string_view>

namespace hh {

// Case mapping of UTF-8 interface texts, the same in every language (no locale rules): Latin with its
// accented letters, Greek and Cyrillic. Other characters, and bytes that are not valid UTF-8, are kept.
class TextCase {
public:
    // "straße" -> "STRASSE", "éà" -> "ÉÀ", "гараж" -> "ГАРАЖ".
    static std::string ToUpper(std::string_view utf8);
    // One code point; a letter without a single-letter capital (ß) is returned as it is.
    static char32_t ToUpper(char32_t c);
};

}  // namespace hh
