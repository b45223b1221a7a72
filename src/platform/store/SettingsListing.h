#pragma once
#include <string>

#include "platform/store/SettingsStore.h"

namespace hh {

// The text that --print-settings writes: one line a key, "key<TAB>kind<TAB>value", sorted by key.
// Kinds are int, float and text; floats in their shortest exact form. A backslash, tab, newline or
// carriage return inside a key or a text is written as \\, \t, \n or \r so that every entry stays one line.
class SettingsListing {
public:
    static std::string Format(const SettingsStore& store);
};

}  // namespace hh
