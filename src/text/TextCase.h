#pragma once
#include <string>
#include <string_view>

namespace hh {

// Case mapping of UTF-8 interface texts, the same in every language (no locale rules): Latin with its
// accented letters, Greek and Cyrillic. Other characters, and bytes that are not valid UTF-8, are kept.
class TextCase {
public:
    static std::string ToUpper(std::string_view utf8);
    static char32_t ToUpper(char32_t c);
};

}  // namespace hh
