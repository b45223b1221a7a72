/*
 * Builds values of one kind and converts them on demand to the kind a reader asks for. The
 * factories set the kind and the one field that belongs to it; the As methods first refuse
 * unreadable values, then convert by kind. A conversion that would lose the meaning gives nothing,
 * which leaves the choice of a fallback to the store.
 */
#include "platform/store/SettingsValue.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace hh {
namespace {

// The text without the blanks a hand edit may leave around a number.
std::string_view Trimmed(const std::string& text) {
    std::string_view view(text);
    while (!view.empty() && (view.front() == ' ' || view.front() == '\t')) view.remove_prefix(1);
    while (!view.empty() && (view.back() == ' ' || view.back() == '\t')) view.remove_suffix(1);
    // std::from_chars does not accept a leading plus, so "+5" has to arrive as "5".
    if (!view.empty() && view.front() == '+') view.remove_prefix(1);
    return view;
}

}  // namespace

SettingsValue SettingsValue::Int(int value) {
    SettingsValue v;
    v.kind_ = SettingsStore::Kind::Int;
    v.int_ = value;
    return v;
}

SettingsValue SettingsValue::Float(float value) {
    SettingsValue v;
    v.kind_ = SettingsStore::Kind::Float;
    v.float_ = value;
    return v;
}

SettingsValue SettingsValue::Text(std::string value) {
    SettingsValue v;
    v.kind_ = SettingsStore::Kind::Text;
    v.text_ = std::move(value);
    return v;
}

SettingsValue SettingsValue::Unreadable(std::string problem) {
    SettingsValue v;
    v.kind_ = SettingsStore::Kind::Text;
    // An empty problem is what marks a value as readable, so an unreadable one must carry some
    // text.
    v.problem_ = problem.empty() ? "unreadable" : std::move(problem);
    return v;
}

std::optional<int> SettingsValue::AsInt() const {
    if (!IsReadable()) return std::nullopt;
    switch (kind_) {
        case SettingsStore::Kind::Int: return int_;
        case SettingsStore::Kind::Float:
            // The upper bound is 2147483648 and is excluded, because float(INT_MAX) would round up
            // to it and the cast would overflow. 3.0 gives 3; 3.5 gives nothing.
            if (std::isfinite(float_) && std::trunc(float_) == float_ && float_ >= float(INT_MIN) &&
                float_ < -float(INT_MIN))
                return static_cast<int>(float_);
            return std::nullopt;
        case SettingsStore::Kind::Text: {
            std::string_view text = Trimmed(text_);
            int value = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // The whole text must be used up: "12" reads, while "12abc" and "3.0" stop early and
            // give nothing.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return value;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<float> SettingsValue::AsFloat() const {
    if (!IsReadable()) return std::nullopt;
    switch (kind_) {
        case SettingsStore::Kind::Float: return float_;
        // Above 16777216 a float cannot hold every int, so 16777217 reads as 16777216.
        case SettingsStore::Kind::Int: return static_cast<float>(int_);
        case SettingsStore::Kind::Text: {
            std::string_view text = Trimmed(text_);
            float value = 0.0f;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            // std::from_chars also accepts "inf" and "nan", which are refused here.
            if (ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(value))
                return value;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<std::string> SettingsValue::AsText() const {
    // Unlike numbers, text does not read across kinds: a stored int gives nothing.
    if (!IsReadable() || kind_ != SettingsStore::Kind::Text) return std::nullopt;
    return text_;
}

std::string SettingsValue::Printed() const {
    switch (kind_) {
        case SettingsStore::Kind::Int: return std::to_string(int_);
        case SettingsStore::Kind::Float: {
            char buffer[32];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, float_);
            return std::string(buffer, result.ptr);
        }
        case SettingsStore::Kind::Text: return IsReadable() ? text_ : std::string();
    }
    return {};
}

}  // namespace hh
