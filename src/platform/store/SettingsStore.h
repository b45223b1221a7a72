#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace hh {

// The key-value store in which the game keeps progress and settings. Every set is durable when it returns,
// unless it is part of a group of writes (SettingsWriteGroup), which becomes durable as a whole when the
// group ends.
class SettingsStore {
public:
    enum class Kind { Int, Float, Text };
    struct Entry {
        std::string key;
        Kind kind;
        std::string value;  // printed form: integer, float or the text itself
    };

    SettingsStore() = default;
    // A copy is a store of its own: links to the original do not follow it.
    SettingsStore(const SettingsStore&) : SettingsStore() {}
    SettingsStore& operator=(const SettingsStore&) { return *this; }
    virtual ~SettingsStore() = default;

    // True for every key that has a row, also one whose value cannot be read.
    virtual bool HasKey(const std::string& key) const = 0;
    // A missing key, or a value that does not read as the kind asked for, gives the fallback. Numbers read
    // across kinds: an int as a float, a whole float as an int, a number written as text as either.
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetText(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetText(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every readable entry sorted by key.
    virtual std::vector<Entry> Entries() const = 0;

    // Ghosts: recorded runs, one string of bytes a name, kept beside the settings in a table of their own
    // and written under the same rules (durable at once, or with the group of writes they belong to). The
    // keys above never see them, and DeleteAll leaves them alone.
    virtual bool HasGhost(const std::string& name) const = 0;
    // Nothing for a missing ghost, and for one whose row cannot be read (said once, and a copy of the save
    // is kept before it changes).
    virtual std::optional<std::string> GetGhost(const std::string& name) const = 0;
    virtual void SetGhost(const std::string& name, const std::string& bytes) = 0;
    virtual void DeleteGhost(const std::string& name) = 0;
    virtual void DeleteAllGhosts() = 0;
    // Sorted.
    virtual std::vector<std::string> GhostNames() const = 0;

    // The writes between BeginWrites and the matching EndWrites become durable together or not at all.
    // Groups nest; the outermost one commits. Use SettingsWriteGroup rather than calling these.
    virtual void BeginWrites() {}
    virtual void EndWrites() {}
    // A reader found a value it cannot use (`why` names the key and the problem): before anything is
    // changed, the store keeps a copy of what it holds, so that the value is not lost when it is replaced.
    virtual void KeepCopyBeforeChange(const std::string& why) const { (void)why; }
    // False while changes are not reaching the file (read-only or full); they still hold in memory.
    virtual bool KeepsChanges() const { return true; }

    // Expires when the store is destroyed, so that a link to it reads as none (see ObjectRef).
    std::weak_ptr<bool> AliveToken() const { return alive_; }

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace hh
