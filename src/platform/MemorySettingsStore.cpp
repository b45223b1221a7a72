/*
 * Keeps settings in memory alone, each value tagged with its kind: a setter replaces value and tag
 * together, and a getter gives the stored value only when the tag matches.
 */
#include "platform/MemorySettingsStore.h"

#include <sstream>

namespace hh {

// True for a key of any kind, so GetInt may still give the fallback for a key that HasKey reports.
bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int MemorySettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.i : fallback;
}

float MemorySettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Float ? it->second.f : fallback;
}

std::string MemorySettingsStore::GetText(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Text ? it->second.text : fallback;
}

// Setting a key again may change its kind: after SetText, GetInt on that key gives the fallback.
void MemorySettingsStore::SetInt(const std::string& key, int value) { values_[key] = Value{Kind::Int, value, 0.0f, {}}; }
void MemorySettingsStore::SetFloat(const std::string& key, float value) { values_[key] = Value{Kind::Float, 0, value, {}}; }
void MemorySettingsStore::SetText(const std::string& key, const std::string& value) {
    values_[key] = Value{Kind::Text, 0, 0.0f, value};
}
void MemorySettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }
void MemorySettingsStore::DeleteAll() { values_.clear(); }

std::vector<SettingsStore::Entry> MemorySettingsStore::Entries() const {
    std::vector<Entry> out;
    for (const auto& [key, v] : values_) {
        // A default stream prints floats with six significant digits: 1234567.0f becomes
        // 1.23457e+06.
        std::ostringstream text;
        if (v.kind == Kind::Int) text << v.i;
        else if (v.kind == Kind::Float) text << v.f;
        else text << v.text;
        out.push_back({key, v.kind, text.str()});
    }
    return out;
}

}  // namespace hh
