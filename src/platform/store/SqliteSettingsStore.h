#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/store/SettingsStore.h"
#include "platform/store/SettingsValue.h"

struct sqlite3_stmt;

namespace hh {

// The settings store kept in one SQLite file: one row a key with its kind and typed value. Every set or
// delete is its own committed transaction, and a group of writes (SettingsWriteGroup) is one transaction,
// so a crash or a kill loses nothing written and never half of a group. Gets read an in-memory copy
// loaded at open.
//
//     SqliteSettingsStore store(SqliteSettingsStore::FileIn(dataDir));
//
// Nothing saved is thrown away without a copy: once a row that cannot be read has been asked for, is to be
// written over or deleted, or a reader has reported a damaged value, the store copies the file to
// "<name>.damaged-<YYYYMMDDTHHMMSSZ>" before its next change.
class SqliteSettingsStore final : public SettingsStore {
public:
    // Opens the file, creating it and its folders when missing. A file that is not a settings database of
    // ours (garbage bytes, a damaged database, other tables) is moved aside as
    // "<name>.damaged-<YYYYMMDDTHHMMSSZ>" and a fresh store starts. A file that can be read but not written
    // (read-only folder or file, full disk) is opened read-only: the saved values show and changes live in
    // memory for this session. When no file can be used at all, the store keeps its values in memory.
    // Each case logs one line naming the file and the problem.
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
    // True when the file was read but is not written this session.
    bool IsReadOnly() const { return db_ != nullptr && readOnly_; }
    // False once the last set or delete was refused by the file (disk full, read-only); the value stays
    // set in memory all the same.
    bool LastWriteSucceeded() const { return lastWriteOk_; }
    bool KeepsChanges() const override { return db_ != nullptr && !readOnly_ && lastWriteOk_; }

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
    // In the table "ghosts" (name TEXT, run BLOB), created beside "prefs" when missing. A ghosts table of
    // another shape is kept in a copy of the file and started afresh.
    bool HasGhost(const std::string& name) const override;
    std::optional<std::string> GetGhost(const std::string& name) const override;
    void SetGhost(const std::string& name, const std::string& bytes) override;
    void DeleteGhost(const std::string& name) override;
    void DeleteAllGhosts() override;
    std::vector<std::string> GhostNames() const override;

    void BeginWrites() override;
    void EndWrites() override;
    void KeepCopyBeforeChange(const std::string& why) const override;

private:
    struct Connection;  // the database handle and its prepared statements
    enum class OpenStatus { Ok, Damaged, Unavailable };
    enum class Access { ReadWrite, ReadOnly, Immutable };

    // Opens the file without moving anything; on Ok, db_ and values_ are set.
    OpenStatus TryOpen(Access access, std::string& problem);
    // Read-only, and when even that needs a write (a WAL file's shared memory), as an unchanging file.
    bool OpenReadOnly(std::string& problem);
    // The value of a key, or null; a value that does not read as the kind asked for is reported once.
    const SettingsValue* Find(const std::string& key) const;
    void ReportUnreadable(const std::string& key, const char* kind, const SettingsValue& value) const;
    // Asks for a copy before a change that replaces an unreadable row: of `key`, or of any key for "".
    void KeepUnreadableRows(const std::string& key) const;
    // Makes a copy that is due and says whether a change may reach the file now.
    bool ReadyToChange();
    void KeepUnreadableGhosts(const std::string& name) const;
    // As ReadyToChange, and the ghosts table can be written.
    bool ReadyToChangeGhosts();
    bool CopyFile(std::string& aside, std::string& problem) const;
    void Write(const std::string& key, const SettingsValue& value);
    // Runs a prepared write; inside a group it stops the group from reaching the file once one fails.
    bool Run(sqlite3_stmt* statement);
    // Records whether a write reached the file, logging the first refusal.
    void Report(bool ok, const std::string& what);

    std::string path_;
    std::unique_ptr<Connection> db_;
    std::map<std::string, SettingsValue> values_;
    std::map<std::string, SettingsValue> ghosts_;  // bytes as text values, or unreadable rows
    bool readOnly_ = false;
    bool lastWriteOk_ = true;
    bool refusalLogged_ = false;
    int groupDepth_ = 0;
    bool groupOpen_ = false;                  // a transaction is open on the file
    bool groupFailed_ = false;                // a write of the open group failed: the rest stays in memory
    mutable std::string copyReason_;          // why a copy of the file is due before the next change; "" when none
    mutable std::set<std::string> reported_;  // keys already reported as unreadable
};

}  // namespace hh
