/*
 * Finds runs of digits with one shared regex and converts each to an int, passing over those that
 * do not fit.
 */
#include "platform/DigitsPattern.h"

#include <charconv>
#include <regex>

namespace hh {
namespace {

const std::regex& Pattern() {
    // Built on the first call and reused, since compiling a regex is costly.
    static const std::regex pattern(R"(\d+)");
    return pattern;
}

std::optional<int> Parse(const std::string& digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // "99999999999" overflows an int, so from_chars reports an error and the run has no value.
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<int> DigitsPattern::FirstNumber(const std::string& text) {
    for (auto it = std::sregex_iterator(text.begin(), text.end(), Pattern()); it != std::sregex_iterator(); ++it) {
        // "99999999999_7" gives 7, because the search goes on after an unusable run.
        if (auto value = Parse(it->str())) return value;
    }
    return std::nullopt;
}

std::vector<int> DigitsPattern::AllNumbers(const std::string& text) {
    std::vector<int> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), Pattern()); it != std::sregex_iterator(); ++it) {
        if (auto value = Parse(it->str())) out.push_back(*value);
    }
    return out;
}

}  // namespace hh
