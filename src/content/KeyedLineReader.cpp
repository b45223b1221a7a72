/*
 * Splits a text into lines and leaves the current entry's key extracted, with its values still
 * waiting in a stream.
 */
#include "content/KeyedLineReader.h"

#include <utility>

namespace hh {

KeyedLineReader::KeyedLineReader(const std::string& text, std::string fileName)
    : lines_(text), fileName_(std::move(fileName)) {}

bool KeyedLineReader::Next() {
    std::string line;
    while (std::getline(lines_, line)) {
        ++number_;
        if (auto hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        // Reading the previous line may have left end-of-file or failure set, and str() alone does
        // not reset those flags.
        values_.clear();
        values_.str(line);
        if (values_ >> key_) return true;
    }
    return false;
}

std::string KeyedLineReader::Where(const std::string& what) const {
    return fileName_ + ":" + std::to_string(number_) + ": " + what;
}

}  // namespace hh
