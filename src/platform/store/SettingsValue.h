#pragma once
#include <optional>
#include <string>

#include "platform/store/SettingsStore.h"

namespace hh {

// One value of a settings store as it was stored, and how it reads as each kind. Numbers read across
// kinds, because a person editing the save by hand types them as they come: an int reads as a float, a
// whole float as an int, and a number written as text as either. A value that is none of the kinds
// (a row of the file that cannot be read) is kept as unreadable with what is wrong with it.
class SettingsValue {
public:
    static SettingsValue Int(int value);
    static SettingsValue Float(float value);
    static SettingsValue Text(std::string value);
    static SettingsValue Unreadable(std::string problem);

    SettingsStore::Kind Kind() const { return kind_; }
    bool IsReadable() const { return problem_.empty(); }
    // What is wrong with an unreadable value.
    const std::string& Problem() const { return problem_; }

    // Nothing when the value does not read as that kind.
    std::optional<int> AsInt() const;
    std::optional<float> AsFloat() const;
    std::optional<std::string> AsText() const;
    // The value in its stored kind as text: "12", "0.1" (shortest exact form), or the text itself.
    std::string Printed() const;

private:
    SettingsStore::Kind kind_ = SettingsStore::Kind::Int;
    int int_ = 0;
    float float_ = 0.0f;
    std::string text_;
    std::string problem_;
};

}  // namespace hh
