/*
 * Finds runs of digits with NextRun, which advances a shared position, and converts them with
 * Parse. FirstRun returns a view into the caller's text, which must outlive it.
 */
#include "platform/math/DigitsPattern.h"

#include <charconv>

namespace hh {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The run starting at or after from; from is moved past it.
std::string_view NextRun(std::string_view text, size_t& from) {
    while (from < text.size() && !IsDigit(text[from])) ++from;
    size_t start = from;
    while (from < text.size() && IsDigit(text[from])) ++from;
    return text.substr(start, from - start);
}

// from_chars reports a value beyond int as an error, giving no number instead of a wrapped one.
std::optional<int> Parse(std::string_view digits) {
    int value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view DigitsPattern::FirstRun(std::string_view text) {
    size_t from = 0;
    return NextRun(text, from);
}

std::optional<int> DigitsPattern::FirstNumber(std::string_view text) { return Parse(FirstRun(text)); }

std::vector<int> DigitsPattern::AllNumbers(std::string_view text) {
    std::vector<int> out;
    size_t from = 0;
    // For "a12b7c" this yields 12 and 7, then an empty run at the end that Parse turns away.
    while (from < text.size()) {
        if (auto value = Parse(NextRun(text, from))) out.push_back(*value);
    }
    return out;
}

}  // namespace hh
