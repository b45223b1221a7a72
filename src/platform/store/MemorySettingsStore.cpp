/*
 * Keeps settings and ghosts in two separate maps, so nothing outlives the object. Reads convert
 * the stored value through SettingsValue, and writes replace the old value together with its kind.
 */
#include "platform/store/MemorySettingsStore.h"

namespace hh {

bool MemorySettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int MemorySettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    // Two cases end in the fallback: no such key, and a value that does not convert. The text "12"
    // reads as 12, while "abc" gives the fallback.
    return it != values_.end() ? it->second.AsInt().value_or(fallback) : fallback;
}

float MemorySettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second.AsFloat().value_or(fallback) : fallback;
}

std::string MemorySettingsStore::GetText(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() ? it->second.AsText().value_or(fallback) : fallback;
}

void MemorySettingsStore::SetInt(const std::string& key, int value) { values_[key] = SettingsValue::Int(value); }
void MemorySettingsStore::SetFloat(const std::string& key, float value) { values_[key] = SettingsValue::Float(value); }
void MemorySettingsStore::SetText(const std::string& key, const std::string& value) {
    values_[key] = SettingsValue::Text(value);
}
void MemorySettingsStore::DeleteKey(const std::string& key) { values_.erase(key); }
// Ghosts stay, since they live in a map of their own.
void MemorySettingsStore::DeleteAll() { values_.clear(); }

std::vector<SettingsStore::Entry> MemorySettingsStore::Entries() const {
    std::vector<Entry> out;
    // The map iterates in key order, which gives the sorted list that the interface promises.
    for (const auto& [key, v] : values_) out.push_back({key, v.Kind(), v.Printed()});
    return out;
}

bool MemorySettingsStore::HasGhost(const std::string& name) const { return ghosts_.count(name) > 0; }

std::optional<std::string> MemorySettingsStore::GetGhost(const std::string& name) const {
    auto it = ghosts_.find(name);
    // Nothing means that no such ghost exists; a ghost stored with no bytes comes back as an empty
    // string.
    if (it == ghosts_.end()) return std::nullopt;
    return it->second;
}

void MemorySettingsStore::SetGhost(const std::string& name, const std::string& bytes) { ghosts_[name] = bytes; }
void MemorySettingsStore::DeleteGhost(const std::string& name) { ghosts_.erase(name); }
void MemorySettingsStore::DeleteAllGhosts() { ghosts_.clear(); }

std::vector<std::string> MemorySettingsStore::GhostNames() const {
    std::vector<std::string> out;
    for (const auto& [name, bytes] : ghosts_) out.push_back(name);
    return out;
}

}  // namespace hh
