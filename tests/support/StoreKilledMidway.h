#pragma once
#include "platform/store/SettingsStore.h"

namespace hh::test {

// Stands in for a kill of the game at a chosen moment: forwards to a real store until `moments` writes
// (each set, delete or end of a group) have reached it, then stops forwarding anything, as a dead process
// would. Reads keep working on the real store. Destroying the real store afterwards drops what was not
// committed, as the kill would have.
class StoreKilledMidway final : public SettingsStore {
public:
    StoreKilledMidway(SettingsStore& store, int moments) : store_(store), left_(moments) {}

    // True once the kill has happened.
    bool Killed() const { return left_ < 0; }

    bool HasKey(const std::string& key) const override { return store_.HasKey(key); }
    int GetInt(const std::string& key, int fallback = 0) const override { return store_.GetInt(key, fallback); }
    float GetFloat(const std::string& key, float fallback = 0.0f) const override {
        return store_.GetFloat(key, fallback);
    }
    std::string GetText(const std::string& key, const std::string& fallback = "") const override {
        return store_.GetText(key, fallback);
    }
    void SetInt(const std::string& key, int value) override {
        if (Alive()) store_.SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        if (Alive()) store_.SetFloat(key, value);
    }
    void SetText(const std::string& key, const std::string& value) override {
        if (Alive()) store_.SetText(key, value);
    }
    void DeleteKey(const std::string& key) override {
        if (Alive()) store_.DeleteKey(key);
    }
    void DeleteAll() override {
        if (Alive()) store_.DeleteAll();
    }
    std::vector<Entry> Entries() const override { return store_.Entries(); }
    bool HasGhost(const std::string& name) const override { return store_.HasGhost(name); }
    std::optional<std::string> GetGhost(const std::string& name) const override { return store_.GetGhost(name); }
    void SetGhost(const std::string& name, const std::string& bytes) override {
        if (Alive()) store_.SetGhost(name, bytes);
    }
    void DeleteGhost(const std::string& name) override {
        if (Alive()) store_.DeleteGhost(name);
    }
    void DeleteAllGhosts() override {
        if (Alive()) store_.DeleteAllGhosts();
    }
    std::vector<std::string> GhostNames() const override { return store_.GhostNames(); }
    void BeginWrites() override {
        if (!Killed()) store_.BeginWrites();
    }
    void EndWrites() override {
        if (Alive()) store_.EndWrites();
    }

private:
    // Counts one write moment; false from the moment of the kill on.
    bool Alive() { return --left_ >= 0; }

    SettingsStore& store_;
    int left_;
};

}  // namespace hh::test
