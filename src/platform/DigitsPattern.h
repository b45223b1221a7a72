#pragma once
#include <optional>
#include <string>
#include <vector>

namespace hh {

// Runs of decimal digits ("\d+") in a text, such as the plank number in a marker's name ("plank_3" -> 3).
// A run too long for an int is skipped.
class DigitsPattern {
public:
    static std::optional<int> FirstNumber(const std::string& text);
    static std::vector<int> AllNumbers(const std::string& text);
};

}  // namespace hh
