#pragma once
#include <sstream>
#include <string>

namespace hh {

// Reads a layout file of "<key> <values...>" lines one entry at a time: '#' starts a comment, blank lines
// are skipped, and a problem is told with the file and line where it was found.
class KeyedLineReader {
public:
    KeyedLineReader(const std::string& text, std::string fileName);

    // Moves to the next line that has a key; false at the end of the text.
    bool Next();
    const std::string& Key() const { return key_; }
    // The rest of the current line, for reading its values.
    std::istringstream& Values() { return values_; }
    // "<file>:<line>: what", at the current line (the last line once the text is read).
    std::string Where(const std::string& what) const;

private:
    std::istringstream lines_;
    std::string fileName_;
    std::istringstream values_;
    std::string key_;
    int number_ = 0;
};

}  // namespace hh
