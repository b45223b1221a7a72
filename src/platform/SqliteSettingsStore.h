#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/SettingsStore.h"

namespace hh {

// The settings store kept in one SQLite file: one row a key with its kind and typed value. Every set or
// delete is its own committed transaction, so a crash or a kill loses nothing written. Gets read an
// in-memory copy loaded at open.
//
//     SqliteSettingsStore store(SqliteSettingsStore::FileIn(dataDir));
class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens the file, creating it and its folders when missing. A file that is not a settings database of
    // ours (garbage bytes, a damaged database, other tables) is moved aside as
    // "<name>.damaged-<YYYYMMDDTHHMMSSZ>" and a fresh store starts. When no file can be used at all
    // (permissions, locked, disk), the store keeps its values in memory for this session. Each case logs
    // one line naming the file and the problem.
    explicit SqliteSettingsStore(std::string path);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    // $XDG_DATA_HOME/hillhavoc when XDG_DATA_HOME is an absolute path, else ~/.local/share/hillhavoc.
    static std::string DefaultDataDir();
    // The settings file inside a data folder: "<dataDir>/settings.db".
    static std::string FileIn(const std::string& dataDir);

    const std::string& Path() const { return path_; }
    // False when no file could be opened and the values live in memory only.
    bool IsPersistent() const { return db_ != nullptr; }
    // False once the last set or delete was refused by the file (disk full, read-only); the value stays
    // set in memory all the same.
    bool LastWriteSucceeded() const { return lastWriteOk_; }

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

private:
    struct Connection;  // the database handle and its prepared statements
    struct Value {
        Kind kind = Kind::Int;
        int i = 0;
        float f = 0.0f;
        std::string text;
    };
    enum class OpenStatus { Ok, Damaged, Unavailable };

    // Opens the file without moving anything; on Ok, db_ and values_ are set.
    OpenStatus TryOpen(std::string& problem);
    void Write(const std::string& key, const Value& value);
    // Records whether a write reached the file, logging a refusal.
    void Report(bool ok, const std::string& what);

    std::string path_;
    std::unique_ptr<Connection> db_;
    std::map<std::string, Value> values_;
    bool lastWriteOk_ = true;
};

}  // namespace hh
