#pragma once
#include <optional>
#include <string_view>
#include <vector>

namespace hh {

// Runs of the decimal digits 0-9 in a text (the pattern "\d+"), such as the plank number in a marker's
// name: DigitsPattern::FirstNumber("woodPlank3 (1)") == 3.
class DigitsPattern {
public:
    // The first run of digits, as written ("007" stays "007"); empty when the text has none.
    static std::string_view FirstRun(std::string_view text);
    // The value of the first run; none when there is no run or the first run is too long for an int.
    static std::optional<int> FirstNumber(std::string_view text);
    // The value of every run in order; runs too long for an int are left out.
    static std::vector<int> AllNumbers(std::string_view text);
};

}  // namespace hh
