#pragma once
#include <string>
#include <vector>

namespace hh {

// The key-value store in which the game keeps progress and settings. Every set is durable when it returns.
class SettingsStore {
public:
    enum class Kind { Int, Float, Text };
    struct Entry {
        std::string key;
        Kind kind;
        std::string value;  // printed form: integer, float or the text itself
    };

    virtual ~SettingsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    // A missing key, or a key of another kind, gives the fallback.
    virtual int GetInt(const std::string& key, int fallback = 0) const = 0;
    virtual float GetFloat(const std::string& key, float fallback = 0.0f) const = 0;
    virtual std::string GetText(const std::string& key, const std::string& fallback = "") const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetText(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Every entry sorted by key.
    virtual std::vector<Entry> Entries() const = 0;
};

}  // namespace hh
