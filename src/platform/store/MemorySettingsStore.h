/*
 * Declares a settings store backed by two maps. It overrides the reads and writes but not the
 * grouping hooks, so a SettingsWriteGroup has no effect here and each set takes hold at once.
 */
#pragma once
#include <map>

#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsValue.h"

namespace hh {

// A settings store that lives in memory only: for tests and as the fallback when no file can be opened.
class MemorySettingsStore final : public SettingsStore {
public:
    bool HasKey(const std::string& key) const override;
    int GetInt(const std::string& key, int fallback = 0) const override;
    float GetFloat(const std::string& key, float fallback = 0.0f) const override;
    std::string GetText(const std::string& key, const std::string& fallback = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetText(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::vector<Entry> Entries() const override;
    bool HasGhost(const std::string& name) const override;
    std::optional<std::string> GetGhost(const std::string& name) const override;
    void SetGhost(const std::string& name, const std::string& bytes) override;
    void DeleteGhost(const std::string& name) override;
    void DeleteAllGhosts() override;
    std::vector<std::string> GhostNames() const override;

private:
    // Holds the value in the kind it was set with; conversion happens on reading. Ordered, because
    // Entries must come out sorted.
    std::map<std::string, SettingsValue> values_;
    // Raw bytes by name, apart from the settings so that DeleteAll cannot reach them.
    std::map<std::string, std::string> ghosts_;
};

}  // namespace hh
