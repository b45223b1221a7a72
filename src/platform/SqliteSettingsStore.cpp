/*
 * Keeps settings in an SQLite file with a full copy in memory. The constructor opens the file
 * through TryOpen, which checks it, loads all usable rows and prepares the write statements; a
 * damaged file is renamed and a fresh one started. Getters read only the copy in values_. Setters
 * and deletes change the copy first, then run one prepared statement and pass the outcome to
 * Report. When no file could be opened db_ stays null, and the store works from memory for the
 * session.
 */
#include "platform/SqliteSettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/Log.h"

namespace hh {
namespace fs = std::filesystem;

namespace {

// The value column has no declared type, so SQLite stores integers, reals and texts as they are
// bound. The kind names must match KindName, and the columns must match the check in TryOpen.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), "
    "value NOT NULL)";

// Returns string literals, which live as long as the program; Write relies on that when it binds
// them without a copy.
const char* KindName(SettingsStore::Kind kind) {
    switch (kind) {
        case SettingsStore::Kind::Int: return "int";
        case SettingsStore::Kind::Float: return "float";
        case SettingsStore::Kind::Text: return "text";
    }
    return "text";
}

// to_chars gives the shortest text that reads back as the same float, so 0.1f prints as 0.1. It
// writes no terminating zero, hence the end pointer.
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // The byte count is asked for after the text, since fetching the text may convert the value.
    // Using the count keeps embedded zero bytes; a NULL column gives an empty string.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs a query and hands each row to onRow; gives SQLITE_DONE when every row was read.
template <class OnRow>
int ForEachRow(sqlite3* db, const char* sql, OnRow&& onRow) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    }
    // Also runs after a failed prepare, where the statement is null and finalizing does nothing.
    // rc keeps the result of the prepare or the last step.
    sqlite3_finalize(statement);
    return rc;
}

// Errors that mean the bytes are not a usable database, as opposed to a file we merely cannot reach.
bool IsDamage(int rc) {
    // Extended codes keep the primary code in the low byte: 267 & 0xff is 11, SQLITE_CORRUPT.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT;
}

std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

// Steps a prepared write in autocommit mode (its own transaction) and readies it for the next use.
bool Run(sqlite3_stmt* statement) {
    // The result is taken from the step, before the reset. Without the reset the statement could
    // not be bound again, and clearing the bindings keeps old values out of the next use.
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE;
}

// Renames the file (and the journal files SQLite may keep beside it) to a free "<name>.damaged-<stamp>" name.
bool MoveAside(const std::string& path, std::string& aside, std::string& problem) {
    std::string base = path + ".damaged-" + UtcStamp();
    aside = base;
    std::error_code ec;
    // Two moves within the same second would share a stamp, so the name gets -2, -3 and so on
    // until it is free.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    // This rename alone decides success; errors with the companion files below are not reported.
    fs::rename(path, aside, ec);
    if (ec) {
        problem = ec.message();
        return false;
    }
    // A stale log of the old file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    // The shared-memory file is only an index of the log, which SQLite rebuilds, so it is deleted
    // instead of kept.
    fs::remove(path + "-shm", ec);
    return true;
}

}  // namespace

// Owns the database handle and its statements. Null members are fine for the destructor, so a
// connection may be dropped at any stage of opening.
struct SqliteSettingsStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteKey = nullptr;
    sqlite3_stmt* deleteAll = nullptr;

    ~Connection() {
        sqlite3_finalize(upsert);
        sqlite3_finalize(deleteKey);
        sqlite3_finalize(deleteAll);
        sqlite3_close_v2(db);
    }
    // The handle is null when SQLite could not allocate one, and then there is no message to ask
    // for.
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    bool Prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(db, sql, -1, statement, nullptr) == SQLITE_OK;
    }
};

// Does not report failure by throwing: each early return leaves db_ null after logging that
// nothing will be kept.
SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    const std::string lost = "; settings will not be kept this session";
    std::error_code ec;
    fs::path folder = fs::path(path_).parent_path();
    // A bare file name has an empty parent and means the current folder, so there is nothing to
    // create.
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            Log::Error("Settings folder " + folder.string() + " cannot be created (" + ec.message() + ")" + lost);
            return;
        }
    }

    std::string problem;
    OpenStatus status = TryOpen(problem);
    // Only damage leads to a move; a file that is locked or unreadable may be intact and stays
    // where it is. The failed TryOpen has already closed its connection, so the rename does not
    // happen under an open handle.
    if (status == OpenStatus::Damaged) {
        std::string aside, moveProblem;
        if (!MoveAside(path_, aside, moveProblem)) {
            Log::Error("Settings file " + path_ + " is damaged (" + problem + ") and cannot be moved aside (" +
                       moveProblem + ")" + lost);
            return;
        }
        Log::Warn("Settings file " + path_ + " is damaged (" + problem + "); moved it to " + aside +
                  " and started with fresh settings");
        // Tried once more and not in a loop; a second failure of any sort ends in memory-only use.
        status = TryOpen(problem);
    }
    if (status != OpenStatus::Ok) Log::Error("Settings file " + path_ + " cannot be opened (" + problem + ")" + lost);
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

SqliteSettingsStore::OpenStatus SqliteSettingsStore::TryOpen(std::string& problem) {
    // Held locally until everything has succeeded, so each early return closes the database and
    // leaves db_ and values_ untouched.
    auto connection = std::make_unique<Connection>();
    int rc = sqlite3_open_v2(path_.c_str(), &connection->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        problem = connection->Error();
        return OpenStatus::Unavailable;
    }
    sqlite3_extended_result_codes(connection->db, 1);
    // Waits up to 2000 ms for another connection's lock before giving up as busy.
    sqlite3_busy_timeout(connection->db, 2000);
    sqlite3* db = connection->db;
    // Damage shows as a failing read; anything else (busy, I/O, permissions) means the file is out of reach.
    auto failed = [&](int code, std::string what) {
        problem = std::move(what);
        return IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    };

    // Read the list of tables first: garbage bytes fail here.
    bool hasPrefs = false;
    std::vector<std::string> otherTables;
    rc = ForEachRow(db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* row) {
        std::string name = ColumnText(row, 0);
        if (name == "prefs") hasPrefs = true;
        else otherTables.push_back(name);
    });
    if (rc != SQLITE_DONE) return failed(rc, connection->Error());
    std::string verdict;
    // A sound file yields the single row "ok"; otherwise the rows describe problems and are joined
    // for the message.
    rc = ForEachRow(db, "PRAGMA quick_check", [&](sqlite3_stmt* row) {
        verdict += (verdict.empty() ? "" : "; ") + ColumnText(row, 0);
    });
    if (rc != SQLITE_DONE) return failed(rc, connection->Error());
    // The query itself succeeded, so a corruption code is passed by hand to make the result
    // Damaged.
    if (verdict != "ok") return failed(SQLITE_CORRUPT, "integrity check: " + verdict);

    // A file with no tables at all is new and gets its table below. One with only foreign tables
    // counts as damaged and is moved aside; extra tables beside prefs are accepted.
    if (!hasPrefs && !otherTables.empty()) {
        std::string names;
        for (const auto& name : otherTables) names += (names.empty() ? "" : ", ") + name;
        return failed(SQLITE_FORMAT, "no prefs table, only " + names);
    }
    if (hasPrefs) {
        // Columns must be key TEXT primary key, kind TEXT, value (untyped), in this order, all NOT NULL.
        struct Column { std::string name, type; bool notNull; int pk; };
        std::vector<Column> columns;
        // In each table_info row, column 1 is the name, 2 the declared type, 3 the NOT NULL flag
        // and 5 the position in the primary key, 0 if not part of it.
        rc = ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
            columns.push_back(
                {ColumnText(row, 1), ColumnText(row, 2), sqlite3_column_int(row, 3) != 0, sqlite3_column_int(row, 5)});
        });
        if (rc != SQLITE_DONE) return failed(rc, connection->Error());
        bool shapeOk = columns.size() == 3 && columns[0].name == "key" && columns[0].type == "TEXT" &&
                       columns[0].pk == 1 && columns[1].name == "kind" && columns[1].type == "TEXT" &&
                       columns[2].name == "value" && columns[2].type.empty();
        for (const auto& column : columns) shapeOk = shapeOk && column.notNull;
        if (!shapeOk) {
            std::string names;
            for (const auto& column : columns) names += (names.empty() ? "" : ", ") + column.name;
            return failed(SQLITE_FORMAT, "table prefs has columns (" + names + "), expected (key, kind, value)");
        }
    }

    // WAL with full syncs: each commit is one appended, synced log write and survives a kill or a crash.
    sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
    if (!hasPrefs && (rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(rc, "cannot create the prefs table: " + connection->Error());
    // SQLite may open a write-protected file read-only instead of failing. Its values still load,
    // and later writes fail and are reported one by one.
    if (sqlite3_db_readonly(db, "main") == 1)
        Log::Warn("Settings file " + path_ + " is read-only; changes will not be kept");

    // Filled apart from values_, so a read that fails halfway leaves no partial settings behind.
    std::map<std::string, Value> values;
    rc = ForEachRow(db, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
        std::string key = ColumnText(row, 0);
        std::string kind = ColumnText(row, 1);
        int type = sqlite3_column_type(row, 2);
        // Returning through skip ends only the current row's callback; the remaining rows still
        // load.
        auto skip = [&](const std::string& why) {
            Log::Warn("Settings file " + path_ + ": skipped key \"" + key + "\" (" + why + ")");
        };
        Value value;
        if (kind == "int" && type == SQLITE_INTEGER) {
            // Read as 64 bits so that the range can be tested: 3000000000 is above INT_MAX and is
            // skipped, where a plain int read would give a different number.
            sqlite3_int64 v = sqlite3_column_int64(row, 2);
            if (v < INT_MIN || v > INT_MAX) return skip("int value does not fit 32 bits");
            value.kind = Kind::Int;
            value.i = static_cast<int>(v);
        } else if (kind == "float" && (type == SQLITE_FLOAT || type == SQLITE_INTEGER)) {
            // A whole number typed into the file by hand is still a fine float.
            double v = sqlite3_column_double(row, 2);
            // Infinity passes, as a float can hold it. A finite 1e39 is above FLT_MAX, about
            // 3.4e38, and is skipped.
            if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return skip("float value out of range");
            value.kind = Kind::Float;
            value.f = static_cast<float>(v);
        } else if (kind == "text" && type == SQLITE_TEXT) {
            value.kind = Kind::Text;
            value.text = ColumnText(row, 2);
        } else {
            // SQLite numbers its value types 1 to 5 in this order, so kind 'int' holding a string
            // is reported as "kind 'int' with a text value".
            static const char* typeNames[] = {"", "integer", "real", "text", "blob", "null"};
            return skip("kind '" + kind + "' with a " + typeNames[type >= 1 && type <= 5 ? type : 0] + " value");
        }
        values[key] = std::move(value);
    });
    if (rc != SQLITE_DONE) return failed(rc, connection->Error());
    Connection& c = *connection;
    // The conflict clause turns the insert into an update for an existing key, and replaces the
    // kind along with the value.
    if (!c.Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                   "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                   &c.upsert) ||
        !c.Prepare("DELETE FROM prefs WHERE key = ?1", &c.deleteKey) || !c.Prepare("DELETE FROM prefs", &c.deleteAll)) {
        // The data was readable at this point, so the failure does not count as damage and the
        // file is not moved.
        problem = c.Error();
        return OpenStatus::Unavailable;
    }

    // The only place where the object takes over the connection and the loaded values, after the
    // last step that can fail.
    db_ = std::move(connection);
    values_ = std::move(values);
    return OpenStatus::Ok;
}

std::string SqliteSettingsStore::DefaultDataDir() {
    // The XDG rules ignore an empty or relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An absolute XDG_DATA_HOME wins, then HOME, then the home folder in the user database, and
    // finally the current folder.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "hillhavoc").string();
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return (fs::path(home) / ".local" / "share" / "hillhavoc").string();
}

std::string SqliteSettingsStore::FileIn(const std::string& dataDir) {
    return (fs::path(dataDir) / "settings.db").string();
}

// Records the outcome of the latest write or delete. Without a database nothing is logged, because
// the constructor has already reported the loss. The message must be read before another call on
// the connection replaces it.
void SqliteSettingsStore::Report(bool ok, const std::string& what) {
    lastWriteOk_ = ok;
    if (!ok && db_) Log::Error("Settings file " + path_ + ": cannot " + what + " (" + db_->Error() + ")");
}

void SqliteSettingsStore::Write(const std::string& key, const Value& value) {
    // The value is kept in memory even when the file refuses it, so the game goes on with it.
    values_[key] = value;
    if (!db_) return Report(false, "");
    sqlite3_stmt* statement = db_->upsert;
    // SQLITE_TRANSIENT makes SQLite copy the bytes, and the explicit length keeps any embedded
    // zero bytes.
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, KindName(value.kind), -1, SQLITE_STATIC);
    switch (value.kind) {
        case Kind::Int: sqlite3_bind_int(statement, 3, value.i); break;
        // A double holds each finite float exactly, so the cast back on loading restores the same
        // value.
        case Kind::Float: sqlite3_bind_double(statement, 3, static_cast<double>(value.f)); break;
        case Kind::Text:
            sqlite3_bind_text(statement, 3, value.text.data(), static_cast<int>(value.text.size()), SQLITE_TRANSIENT);
            break;
    }
    Report(Run(statement), "store \"" + key + "\"");
}

// True whatever the kind, even where a getter of another type would give the fallback.
bool SqliteSettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int SqliteSettingsStore::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Int ? it->second.i : fallback;
}

float SqliteSettingsStore::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Float ? it->second.f : fallback;
}

std::string SqliteSettingsStore::GetText(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.kind == Kind::Text ? it->second.text : fallback;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) { Write(key, Value{Kind::Int, value, 0.0f, {}}); }
void SqliteSettingsStore::SetFloat(const std::string& key, float value) {
    Write(key, Value{Kind::Float, 0, value, {}});
}
void SqliteSettingsStore::SetText(const std::string& key, const std::string& value) {
    Write(key, Value{Kind::Text, 0, 0.0f, value});
}

// Deleting a missing key is a success: the statement matches no row and still completes.
void SqliteSettingsStore::DeleteKey(const std::string& key) {
    values_.erase(key);
    if (!db_) return Report(false, "");
    sqlite3_bind_text(db_->deleteKey, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Report(Run(db_->deleteKey), "delete \"" + key + "\"");
}

void SqliteSettingsStore::DeleteAll() {
    values_.clear();
    if (!db_) return Report(false, "");
    // One statement in autocommit mode: one transaction, so a kill leaves either every key or none.
    Report(Run(db_->deleteAll), "delete every key");
}

// Lists the memory copy, including values the file refused. The map keeps its keys sorted, which
// gives the order that the interface promises.
std::vector<SettingsStore::Entry> SqliteSettingsStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_) {
        std::string text = v.kind == Kind::Int ? std::to_string(v.i) : v.kind == Kind::Float ? FloatText(v.f) : v.text;
        out.push_back({key, v.kind, std::move(text)});
    }
    return out;
}

}  // namespace hh
