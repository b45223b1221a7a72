/*
 * Keeps settings and ghosts in two maps and mirrors changes to an SQLite file. The constructor
 * opens and checks the file, moves a damaged one aside or falls back to reading only, and fills
 * the maps, from which reads are then answered. A change updates its map first, then passes
 * ReadyToChange, which makes any pending copy of the file, then Run, which executes the statement,
 * and Report, which records the outcome. BeginWrites and EndWrites wrap changes in one
 * transaction, and a failed write inside it cancels the rest of the group.
 */
#include "platform/store/SqliteSettingsStore.h"

#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "platform/os/Log.h"

namespace hh {
namespace fs = std::filesystem;

namespace {

// The value column has no type, so SQLite stores integers, reals and texts as they are bound.
// TryOpen checks for exactly this shape, so a change here needs the same change there, or the next
// start would take the file for damaged.
constexpr const char* kSchema =
    "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), "
    "value NOT NULL)";
// Must match the shape check on the ghosts table in TryOpen in the same way.
constexpr const char* kGhostSchema = "CREATE TABLE ghosts(name TEXT PRIMARY KEY NOT NULL, run BLOB NOT NULL)";
constexpr const char* kNotKept = "; changes will not be kept this session";

const char* KindName(SettingsStore::Kind kind) {
    switch (kind) {
        case SettingsStore::Kind::Int: return "int";
        case SettingsStore::Kind::Float: return "float";
        case SettingsStore::Kind::Text: return "text";
    }
    return "text";
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its length, because fetching may convert the value and change the
    // byte count. Using the length keeps zero bytes inside the text, and an SQL NULL becomes an
    // empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

// Runs a query and hands each row to onRow; gives SQLITE_DONE when every row was read.
template <class OnRow>
int ForEachRow(sqlite3* db, const char* sql, OnRow&& onRow) {
    // If preparing fails this stays null, finalizing null does nothing, and the caller gets the
    // error code. Pointers into a row die with the next step, so onRow has to copy what it keeps.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) onRow(statement);
    }
    sqlite3_finalize(statement);
    return rc;
}

// Errors that mean the bytes are not a usable database, as opposed to a file we merely cannot reach.
bool IsDamage(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
    // 779 & 0xff is 11, SQLITE_CORRUPT.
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

// A "<path>.damaged-<stamp>" name that no file has yet.
std::string FreeAsideName(const std::string& path) {
    std::string base = path + ".damaged-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    // The stamp counts in whole seconds, so a second file set aside within the same second gets
    // "-2", the next one "-3". If the existence test itself fails it reads as false, which ends
    // the loop.
    for (int n = 2; fs::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

// Renames the file (and the journal files SQLite may keep beside it) to a free "<name>.damaged-<stamp>" name.
bool MoveAside(const std::string& path, std::string& aside, std::string& problem) {
    aside = FreeAsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    // Only the main file decides success. If it cannot be renamed nothing has been touched yet,
    // and the caller must not open a fresh database at this path.
    if (ec) {
        problem = ec.message();
        return false;
    }
    // A stale log of the old file must not be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-journal"}) {
        // The suffix goes after the new name, so SQLite still finds the log that belongs to the
        // moved file when someone opens it.
        if (fs::exists(path + suffix, ec)) fs::rename(path + suffix, aside + suffix, ec);
    }
    // The shared-memory file is only an index of the WAL and is rebuilt from it, so it need not be
    // kept.
    fs::remove(path + "-shm", ec);
    return true;
}

// A file name as an SQLite URI ("file:" form), so that parameters such as immutable can follow it.
std::string FileUri(const std::string& path) {
    static const char* hex = "0123456789abcdef";
    std::string uri = "file:";
    // The byte must be unsigned: as a negative char, a byte from 0x80 up would index outside the
    // hex digits.
    for (unsigned char c : path) {
        // An unescaped '?' would start the parameters and '#' a fragment. '?' is 0x3f and becomes
        // "%3f"; a slash passes unchanged, so the path keeps its folders.
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        } else {
            uri += char(c);
        }
    }
    return uri;
}

// One row as the value of its declared kind. A number typed into the file by hand as text, or a whole
// number where a float belongs, still reads; anything else is kept as unreadable with what is wrong.
SettingsValue RowValue(const std::string& kind, sqlite3_stmt* row, int column) {
    // Indexed by SQLite's type codes, which run from 1 for integer to 5 for null; slot 0 catches
    // any other code.
    static const char* typeNames[] = {"", "integer", "real", "text", "blob", "null"};
    const int type = sqlite3_column_type(row, column);
    const std::string found = typeNames[type >= 1 && type <= 5 ? type : 0];
    // Assumed unreadable until a branch below replaces it, so blobs and nulls end up with this
    // message.
    SettingsValue stored = SettingsValue::Unreadable("kind '" + kind + "' with a " + found + " value");
    if (type == SQLITE_INTEGER) {
        sqlite3_int64 v = sqlite3_column_int64(row, column);
        if (v < INT_MIN || v > INT_MAX) {
            // A float may be larger than an int, so with kind "float" 3000000000 still reads. For
            // the other kinds it is reported instead of being cut to 32 bits.
            if (kind != "float")
                return SettingsValue::Unreadable("the number " + std::to_string(v) + " does not fit 32 bits");
            return SettingsValue::Float(static_cast<float>(v));
        }
        stored = SettingsValue::Int(static_cast<int>(v));
    } else if (type == SQLITE_FLOAT) {
        double v = sqlite3_column_double(row, column);
        // A finite double beyond the float range has no float to become. Infinity passes this test
        // and is converted as it is.
        if (std::isfinite(v) && std::fabs(v) > FLT_MAX) return SettingsValue::Unreadable("the number is out of range");
        stored = SettingsValue::Float(static_cast<float>(v));
    } else if (type == SQLITE_TEXT) {
        stored = SettingsValue::Text(ColumnText(row, column));
    }
    if (!stored.IsReadable()) return stored;
    const std::string shown = "'" + stored.Printed() + "'";
    if (kind == "int") {
        // The result is rebuilt in the declared kind, so Kind() agrees with the row: kind "int"
        // with 2.0 becomes the int 2, while 2.5 is unreadable.
        if (auto v = stored.AsInt()) return SettingsValue::Int(*v);
        return SettingsValue::Unreadable("kind 'int' with " + shown + ", not a whole number");
    }
    if (kind == "float") {
        if (auto v = stored.AsFloat()) return SettingsValue::Float(*v);
        return SettingsValue::Unreadable("kind 'float' with " + shown + ", not a number");
    }
    // Any readable value will do as a text; the integer 12 under kind "text" becomes "12".
    if (kind == "text") return SettingsValue::Text(stored.Printed());
    return SettingsValue::Unreadable("unknown kind '" + kind + "'");
}

// A ghost's recorded run: bytes, stored as a blob (or as text by a hand that edited the file).
SettingsValue GhostValue(sqlite3_stmt* row, int column) {
    const int type = sqlite3_column_type(row, column);
    if (type != SQLITE_BLOB && type != SQLITE_TEXT)
        return SettingsValue::Unreadable(type == SQLITE_NULL ? "no value" : "a number where a recorded run belongs");
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
    const int size = sqlite3_column_bytes(row, column);
    // SQLite gives a null pointer for a blob of no bytes. That is a valid empty run, not an
    // unreadable one.
    return SettingsValue::Text(bytes ? std::string(bytes, static_cast<size_t>(size)) : std::string());
}

}  // namespace

// Owns the database handle and the statements prepared on it. Statements that were not prepared
// stay null, as in a read-only open, and callers must pass ReadyToChange before using one.
struct SqliteSettingsStore::Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* deleteKey = nullptr;
    sqlite3_stmt* deleteAll = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_stmt* rollback = nullptr;
    sqlite3_stmt* upsertGhost = nullptr;  // null while the ghosts table cannot be used
    sqlite3_stmt* deleteGhost = nullptr;
    sqlite3_stmt* deleteAllGhosts = nullptr;

    // Statements go before the handle, because sqlite3_close_v2 keeps a connection alive while
    // statements on it remain. Finalizing or closing null does nothing, so a half-built connection
    // can be destroyed too.
    ~Connection() {
        for (sqlite3_stmt* s :
             {upsert, deleteKey, deleteAll, begin, commit, rollback, upsertGhost, deleteGhost, deleteAllGhosts})
            sqlite3_finalize(s);
        // An open transaction is rolled back here, as it would be by a kill.
        sqlite3_close_v2(db);
    }
    // A failed open normally still leaves a handle that holds the message; the handle is null only
    // when SQLite could not allocate it.
    std::string Error() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
    bool Prepare(const char* sql, sqlite3_stmt** statement) {
        return sqlite3_prepare_v2(db, sql, -1, statement, nullptr) == SQLITE_OK;
    }
};

// Doesn't throw for a file that cannot be used. After a failure db_ stays null, the maps start
// empty, and changes live in memory only.
SqliteSettingsStore::SqliteSettingsStore(std::string path) : path_(std::move(path)) {
    const std::string lost = "; settings will not be kept this session";
    std::error_code ec;
    fs::path folder = fs::path(path_).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            Log::Error("Settings folder " + folder.string() + " cannot be created (" + ec.message() + ")" + lost);
            return;
        }
    }

    std::string problem;
    OpenStatus status = TryOpen(Access::ReadWrite, problem);
    // Moving the file away is reserved for real damage. A file that is merely locked or out of
    // reach stays where it is, since its contents may be fine.
    if (status == OpenStatus::Damaged) {
        std::string aside, moveProblem;
        if (!MoveAside(path_, aside, moveProblem)) {
            Log::Error("Settings file " + path_ + " is damaged (" + problem + ") and cannot be moved aside (" +
                       moveProblem + ")" + lost);
            return;
        }
        Log::Warn("Settings file " + path_ + " is damaged (" + problem + "); moved it to " + aside +
                  " and started with fresh settings");
        // Tried once more, now on a free path, so the open creates a new database. The status is
        // replaced, and the checks below judge this second attempt.
        status = TryOpen(Access::ReadWrite, problem);
    }
    // Only an existing file is worth reading; for a missing one the first problem is the whole
    // story.
    if (status == OpenStatus::Unavailable && fs::is_regular_file(path_, ec)) {
        // A save that cannot be written can still be shown.
        std::string readProblem;
        if (OpenReadOnly(readProblem)) {
            Log::Warn("Settings file " + path_ + " cannot be written (" + problem +
                      "); the saved progress is shown, but changes will not be kept this session");
            return;
        }
        problem += "; reading it: " + readProblem;
    }
    if (status != OpenStatus::Ok) Log::Error("Settings file " + path_ + " cannot be opened (" + problem + ")" + lost);
}

SqliteSettingsStore::~SqliteSettingsStore() = default;

bool SqliteSettingsStore::OpenReadOnly(std::string& problem) {
    if (TryOpen(Access::ReadOnly, problem) == OpenStatus::Ok) return true;
    // A WAL file's shared memory cannot be made here; a file that cannot change needs none. Changes still
    // in the WAL file would be missed, so that only goes when there are none.
    std::error_code ec;
    // A missing WAL file sets ec and lets the immutable open go ahead. With a WAL that holds bytes
    // the method gives up, because an immutable open ignores it and would show old progress as
    // current.
    const auto walSize = fs::file_size(path_ + "-wal", ec);
    if (!ec && walSize > 0) return false;
    return TryOpen(Access::Immutable, problem) == OpenStatus::Ok;
}

SqliteSettingsStore::OpenStatus SqliteSettingsStore::TryOpen(Access access, std::string& problem) {
    // Everything is built in locals and moved into the members at the end, so a failed attempt
    // leaves the store's connection and maps as they were and the constructor can try again with
    // another access.
    auto connection = std::make_unique<Connection>();
    const bool writable = access == Access::ReadWrite;
    const std::string name = access == Access::Immutable ? FileUri(path_) + "?immutable=1" : path_;
    const int flags = writable ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                               : SQLITE_OPEN_READONLY | (access == Access::Immutable ? SQLITE_OPEN_URI : 0);
    int rc = sqlite3_open_v2(name.c_str(), &connection->db, flags, nullptr);
    if (rc != SQLITE_OK) {
        problem = connection->Error();
        return OpenStatus::Unavailable;
    }
    // Set before the first read, so that later codes carry their detail; IsDamage reduces them
    // again.
    sqlite3_extended_result_codes(connection->db, 1);
    // Waits up to two seconds for another connection's lock before a call fails as busy.
    sqlite3_busy_timeout(connection->db, 2000);
    sqlite3* db = connection->db;
    // Damage shows as a failing read; anything else (busy, I/O, permissions) means the file is out of reach.
    auto failed = [&](int code, std::string what) {
        problem = std::move(what);
        return IsDamage(code) ? OpenStatus::Damaged : OpenStatus::Unavailable;
    };

    // Read the list of tables first: garbage bytes fail here.
    bool hasPrefs = false;
    bool hasGhosts = false;
    std::vector<std::string> otherTables;
    rc = ForEachRow(db, "SELECT name FROM sqlite_master WHERE type = 'table'", [&](sqlite3_stmt* row) {
        std::string table = ColumnText(row, 0);
        if (table == "prefs") hasPrefs = true;
        else if (table == "ghosts") hasGhosts = true;
        else otherTables.push_back(table);
    });
    if (rc != SQLITE_DONE) return failed(rc, connection->Error());
    std::string verdict;
    // A sound file gives the single row "ok"; otherwise there is a row per problem, joined here
    // into one message.
    rc = ForEachRow(db, "PRAGMA quick_check",
                    [&](sqlite3_stmt* row) { verdict += (verdict.empty() ? "" : "; ") + ColumnText(row, 0); });
    if (rc != SQLITE_DONE) return failed(rc, connection->Error());
    if (verdict != "ok") return failed(SQLITE_CORRUPT, "integrity check: " + verdict);

    // A file without tables is a new database and passes. One that holds only foreign tables
    // belongs to something else, so it is classed as damaged, and a writable open leads to it
    // being moved aside rather than written into. A lone ghosts table does not count as foreign.
    if (!hasPrefs && !otherTables.empty()) {
        std::string names;
        for (const auto& table : otherTables) names += (names.empty() ? "" : ", ") + table;
        return failed(SQLITE_FORMAT, "no prefs table, only " + names);
    }
    if (hasPrefs) {
        // Columns must be key TEXT primary key, kind TEXT, value (untyped), in this order, all NOT NULL.
        struct Column {
            std::string name, type;
            bool notNull;
            int pk;
        };
        std::vector<Column> columns;
        rc = ForEachRow(db, "PRAGMA table_info(prefs)", [&](sqlite3_stmt* row) {
            // table_info gives the name in column 1, the type in 2, the NOT NULL flag in 3 and the
            // place in the primary key, counted from 1, in 5.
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
            // A wrong prefs table makes the whole file unusable, whereas a wrong ghosts table
            // below is only noted and the settings still load.
            return failed(SQLITE_FORMAT, "table prefs has columns (" + names + "), expected (key, kind, value)");
        }
    }

    // The ghosts beside the settings: a table of another shape is not ours to read or to write into.
    std::string ghostProblem;
    if (hasGhosts) {
        std::vector<std::string> names;
        bool shapeOk = true;
        rc = ForEachRow(db, "PRAGMA table_info(ghosts)", [&](sqlite3_stmt* row) {
            const size_t at = names.size();
            names.push_back(ColumnText(row, 1));
            const std::string type = ColumnText(row, 2);
            const bool notNull = sqlite3_column_int(row, 3) != 0;
            const int pk = sqlite3_column_int(row, 5);
            shapeOk = shapeOk && notNull &&
                      (at == 0 ? names[0] == "name" && type == "TEXT" && pk == 1
                               : at == 1 && names[1] == "run" && type == "BLOB");
        });
        if (rc != SQLITE_DONE) return failed(rc, connection->Error());
        // The row check refuses wrong or additional columns, but a table with just a correct name
        // column would pass it, so the count is tested as well.
        if (!shapeOk || names.size() != 2) {
            std::string list;
            for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
            ghostProblem = "table ghosts has columns (" + list + "), expected (name, run)";
        }
    }

    if (writable) {
        // WAL with full syncs: each commit is one appended, synced log write and survives a kill or a crash.
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr);
        // hasPrefs stays false after the table is created, so the load further down is skipped; a
        // fresh table has no rows.
        if (!hasPrefs && (rc = sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return failed(rc, "cannot create the prefs table: " + connection->Error());
        if (!ghostProblem.empty() && sqlite3_db_readonly(db, "main") != 1) {
            // Its rows are kept in a copy of the file; the game's own table takes its place.
            std::string aside, copyProblem;
            // The copy has to succeed before the drop, or the old rows would be gone. If either
            // step fails, ghostProblem stays set and the table is left out of use. CopyFile works
            // from the path alone, so it can run before db_ is set.
            if (CopyFile(aside, copyProblem) &&
                sqlite3_exec(db, "DROP TABLE ghosts", nullptr, nullptr, nullptr) == SQLITE_OK) {
                Log::Warn("Settings file " + path_ + ": " + ghostProblem + "; kept a copy as " + aside +
                          " and started the ghosts afresh");
                ghostProblem.clear();
                // Makes the next step create the table in its proper shape.
                hasGhosts = false;
            }
        }
        if (!hasGhosts && ghostProblem.empty() &&
            (rc = sqlite3_exec(db, kGhostSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return failed(rc, "cannot create the ghosts table: " + connection->Error());
    }
    if (!ghostProblem.empty())
        Log::Warn("Settings file " + path_ + ": " + ghostProblem + "; ghosts are left alone and not kept this session");

    std::map<std::string, SettingsValue> values;
    if (hasPrefs) {
        rc = ForEachRow(db, "SELECT key, kind, value FROM prefs", [&](sqlite3_stmt* row) {
            std::string key = ColumnText(row, 0);
            SettingsValue value = RowValue(ColumnText(row, 1), row, 2);
            if (!value.IsReadable()) {
                Log::Warn("Settings file " + path_ + ": key \"" + key + "\" cannot be read (" + value.Problem() +
                          "); it is kept as it is until the game writes it, after a copy of the file");
            }
            // Unreadable rows go into the map too: HasKey must report them, and KeepUnreadableRows
            // has to find them before a change. The key is moved from here, so the warning has to
            // come first.
            values.emplace(std::move(key), std::move(value));
        });
        if (rc != SQLITE_DONE) return failed(rc, connection->Error());
    }
    std::map<std::string, SettingsValue> ghosts;
    if (hasGhosts && ghostProblem.empty()) {
        rc = ForEachRow(db, "SELECT name, run FROM ghosts", [&](sqlite3_stmt* row) {
            std::string name = ColumnText(row, 0);
            SettingsValue value = GhostValue(row, 1);
            if (!value.IsReadable())
                Log::Warn("Settings file " + path_ + ": the ghost \"" + name + "\" cannot be read (" + value.Problem() +
                          "); it is kept as it is until the game writes it, after a copy of the file");
            ghosts.emplace(std::move(name), std::move(value));
        });
        if (rc != SQLITE_DONE) return failed(rc, connection->Error());
    }
    Connection& c = *connection;
    // Prepared only for a writable open. BEGIN IMMEDIATE takes the write lock at the start of a
    // group, so a busy file shows there and not halfway through the group's writes.
    if (writable && (!c.Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                                "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                                &c.upsert) ||
                     !c.Prepare("DELETE FROM prefs WHERE key = ?1", &c.deleteKey) ||
                     !c.Prepare("DELETE FROM prefs", &c.deleteAll) || !c.Prepare("BEGIN IMMEDIATE", &c.begin) ||
                     !c.Prepare("COMMIT", &c.commit) || !c.Prepare("ROLLBACK", &c.rollback))) {
        problem = c.Error();
        return OpenStatus::Unavailable;
    }
    // With an unusable ghosts table these stay null, which is how ReadyToChangeGhosts recognizes
    // it.
    if (writable && ghostProblem.empty() &&
        (!c.Prepare("INSERT INTO ghosts(name, run) VALUES(?1, ?2) ON CONFLICT(name) DO UPDATE SET run = excluded.run",
                    &c.upsertGhost) ||
         !c.Prepare("DELETE FROM ghosts WHERE name = ?1", &c.deleteGhost) ||
         !c.Prepare("DELETE FROM ghosts", &c.deleteAllGhosts))) {
        problem = c.Error();
        return OpenStatus::Unavailable;
    }
    // SQLite may open a write-protected file for reading although writing was asked for, so the
    // connection itself is asked.
    readOnly_ = !writable || sqlite3_db_readonly(db, "main") == 1;
    if (writable && readOnly_) Log::Warn("Settings file " + path_ + " is read-only" + kNotKept);

    // Nothing below can fail any more, so connection and maps change over together.
    db_ = std::move(connection);
    values_ = std::move(values);
    ghosts_ = std::move(ghosts);
    return OpenStatus::Ok;
}

std::string SqliteSettingsStore::DefaultDataDir() {
    // The XDG rules ignore an empty or relative XDG_DATA_HOME.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "hillhavoc").string();
    const char* home = std::getenv("HOME");
    if (!home || !home[0]) {
        // Without HOME the password database is asked, and the current folder is the last resort.
        const passwd* user = getpwuid(getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return (fs::path(home) / ".local" / "share" / "hillhavoc").string();
}

std::string SqliteSettingsStore::FileIn(const std::string& dataDir) {
    return (fs::path(dataDir) / "settings.db").string();
}

void SqliteSettingsStore::KeepCopyBeforeChange(const std::string& why) const {
    // Only notes the reason; the copy is made by ReadyToChange at the next change. The first
    // reason wins, and an empty one is replaced because an empty copyReason_ means that no copy is
    // due.
    if (copyReason_.empty()) copyReason_ = why.empty() ? "a value is damaged" : why;
}

// A row that cannot be read is still saved data: replacing or deleting it needs a copy first. A row that
// nothing reads, writes or deletes stays as it is, and no copy is made for it.
void SqliteSettingsStore::KeepUnreadableRows(const std::string& key) const {
    // An empty key stands for all rows. One match is enough, since the copy takes in the whole
    // file. Callers run this before touching values_, as afterwards the unreadable value would no
    // longer be found.
    for (const auto& [name, value] : values_) {
        if (value.IsReadable() || (!key.empty() && name != key)) continue;
        KeepCopyBeforeChange("key \"" + name + "\" cannot be read (" + value.Problem() + ")");
        return;
    }
}

// A consistent copy of what the file holds (the WAL included, nothing of an open group), through a
// second connection.
bool SqliteSettingsStore::CopyFile(std::string& aside, std::string& problem) const {
    aside = FreeAsideName(path_);
    sqlite3* source = nullptr;
    sqlite3* target = nullptr;
    // The target is opened only once the source is, so a missing source leaves no empty copy
    // behind.
    bool ok = sqlite3_open_v2(path_.c_str(), &source, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
              sqlite3_open_v2(aside.c_str(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(source, 2000);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
        // A page count of -1 copies the whole database in one step; anything but SQLITE_DONE means
        // that the copy is incomplete.
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
        if (!ok) problem = sqlite3_errmsg(target);
    } else {
        // The message comes from the connection that failed: the target if it has a handle,
        // otherwise the source.
        problem = source ? sqlite3_errmsg(target ? target : source) : "out of memory";
    }
    // The copy counts as kept only after its connection has closed without an error.
    if (ok && sqlite3_close(target) != SQLITE_OK) {
        ok = false;
        problem = "the copy cannot be closed";
    } else if (!ok) {
        sqlite3_close(target);
    }
    sqlite3_close(source);
    if (!ok) {
        std::error_code ec;
        // An incomplete copy is removed, so that nobody takes it for a usable save.
        fs::remove(aside, ec);
    }
    return ok;
}

bool SqliteSettingsStore::ReadyToChange() {
    // With no file or a read-only one, the caller's change stays in memory.
    if (!db_ || readOnly_) return false;
    if (copyReason_.empty()) return true;
    std::string aside, problem;
    if (CopyFile(aside, problem)) {
        Log::Warn("Settings file " + path_ + ": " + copyReason_ + "; kept a copy as " + aside +
                  " before changing anything");
        // One copy settles the pending reason. A new reason noted later leads to another copy
        // under a new name.
        copyReason_.clear();
        return true;
    }
    Log::Error("Settings file " + path_ + ": " + copyReason_ + ", and no copy of it can be kept (" + problem + ")" +
               kNotKept);
    // Without a copy the damaged value must not be overwritten, so the file is closed to changes
    // for the rest of the session.
    readOnly_ = true;
    return false;
}

bool SqliteSettingsStore::Run(sqlite3_stmt* statement) {
    // After a failure in a group the remaining writes are skipped until EndWrites or a new
    // outermost group clears the flag.
    if (groupFailed_) return false;
    const int rc = sqlite3_step(statement);
    // A statement must be reset before it can be bound and stepped again. Clearing the bindings
    // drops the copies SQLite made of keys and texts.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE) return true;
    // A failed write may end the group's transaction; the rest of the group must not reach the file alone.
    if (groupOpen_) {
        groupFailed_ = true;
        // SQLite ends the transaction by itself after some errors, such as a full disk. Autocommit
        // is then on again, and a rollback would only fail.
        if (!sqlite3_get_autocommit(db_->db)) {
            sqlite3_step(db_->rollback);
            sqlite3_reset(db_->rollback);
        }
        // Tells EndWrites that there is nothing left to commit.
        groupOpen_ = false;
    }
    return false;
}

void SqliteSettingsStore::Report(bool ok, const std::string& what) {
    lastWriteOk_ = ok;
    if (ok) {
        // A success arms the message again, so a later run of refusals is logged once more.
        refusalLogged_ = false;
        return;
    }
    if (!db_ || readOnly_ || refusalLogged_) return;  // said once already, at open or at the first refusal
    refusalLogged_ = true;
    Log::Error("Settings file " + path_ + ": cannot " + what + " (" + db_->Error() + ")" + kNotKept +
               " while the file refuses them");
}

void SqliteSettingsStore::Write(const std::string& key, const SettingsValue& value) {
    // Has to look at the old value before the next statement replaces it.
    KeepUnreadableRows(key);
    // The value is kept in memory even when the file refuses it, so the game goes on with it.
    values_[key] = value;
    // The new value has not been complained about yet, so a bad read of it may be reported again.
    reported_.erase(key);
    if (!ReadyToChange()) return Report(false, "");
    sqlite3_stmt* statement = db_->upsert;
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The kind name is a literal and outlives the statement, so SQLite need not copy it, unlike
    // the key.
    sqlite3_bind_text(statement, 2, KindName(value.Kind()), -1, SQLITE_STATIC);
    switch (value.Kind()) {
        case Kind::Int: sqlite3_bind_int(statement, 3, *value.AsInt()); break;
        // Widening a float to a double is exact, so reading it back gives the same float.
        case Kind::Float: sqlite3_bind_double(statement, 3, static_cast<double>(*value.AsFloat())); break;
        case Kind::Text: {
            const std::string text = *value.AsText();
            // The local text is gone before Run steps the statement, so SQLite has to take its own
            // copy here.
            sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    Report(Run(statement), "store \"" + key + "\"");
}

void SqliteSettingsStore::BeginWrites() {
    // Only the step from 0 to 1 starts a transaction; a nested call just raises the depth.
    if (groupDepth_++ > 0) return;
    groupFailed_ = false;
    // A pending copy is made here, before the transaction starts.
    if (!ReadyToChange()) return;
    groupOpen_ = Run(db_->begin);
    if (!groupOpen_) Report(false, "start a group of changes");
}

void SqliteSettingsStore::EndWrites() {
    // An inner end lowers the depth from 2 to 1 and returns; the outermost goes from 1 to 0 and
    // commits. An end without a begin is ignored, so the depth cannot go below 0.
    if (groupDepth_ == 0 || --groupDepth_ > 0) return;
    // Cleared first, because Run refuses to do anything while it is set, the commit included.
    groupFailed_ = false;
    if (!groupOpen_) return;
    // Cleared before the commit, so that Run does not treat a failed commit as a failed write of
    // the group; the rollback is done below.
    groupOpen_ = false;
    if (Run(db_->commit)) return;
    Report(false, "keep a group of changes");
    // A commit refused as busy leaves the transaction open, and later single writes would silently
    // join it.
    if (!sqlite3_get_autocommit(db_->db)) Run(db_->rollback);
}

const SettingsValue* SqliteSettingsStore::Find(const std::string& key) const {
    auto it = values_.find(key);
    // Points into the map, so it holds only until that key is erased or the map is cleared.
    return it == values_.end() ? nullptr : &it->second;
}

void SqliteSettingsStore::ReportUnreadable(const std::string& key, const char* kind, const SettingsValue& value) const {
    // Warned about once per key, whatever kind is asked for, until Write replaces the value.
    if (!reported_.insert(key).second) return;
    const std::string what = value.IsReadable() ? "'" + value.Printed() + "'" : value.Problem();
    Log::Warn("Settings file " + path_ + ": key \"" + key + "\" holds " + what + ", which does not read as " + kind);
    // The reader goes on with its fallback and may later store a new value over this one, so a
    // copy is requested now.
    KeepCopyBeforeChange("key \"" + key + "\" does not read as " + kind);
}

bool SqliteSettingsStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

int SqliteSettingsStore::GetInt(const std::string& key, int fallback) const {
    const SettingsValue* value = Find(key);
    if (!value) return fallback;
    if (auto v = value->AsInt()) return *v;
    ReportUnreadable(key, "a whole number", *value);
    return fallback;
}

float SqliteSettingsStore::GetFloat(const std::string& key, float fallback) const {
    const SettingsValue* value = Find(key);
    if (!value) return fallback;
    if (auto v = value->AsFloat()) return *v;
    ReportUnreadable(key, "a number", *value);
    return fallback;
}

std::string SqliteSettingsStore::GetText(const std::string& key, const std::string& fallback) const {
    const SettingsValue* value = Find(key);
    if (!value) return fallback;
    if (auto v = value->AsText()) return *v;
    // A stored number also ends up here, since numbers do not read as text.
    ReportUnreadable(key, "a text", *value);
    return fallback;
}

void SqliteSettingsStore::SetInt(const std::string& key, int value) { Write(key, SettingsValue::Int(value)); }
void SqliteSettingsStore::SetFloat(const std::string& key, float value) { Write(key, SettingsValue::Float(value)); }
void SqliteSettingsStore::SetText(const std::string& key, const std::string& value) {
    Write(key, SettingsValue::Text(value));
}

void SqliteSettingsStore::DeleteKey(const std::string& key) {
    // A missing key costs no write. An unreadable one counts as present and can be deleted, after
    // a copy.
    if (!HasKey(key)) return;
    KeepUnreadableRows(key);
    values_.erase(key);
    if (!ReadyToChange()) return Report(false, "");
    sqlite3_bind_text(db_->deleteKey, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    Report(Run(db_->deleteKey), "delete \"" + key + "\"");
}

void SqliteSettingsStore::DeleteAll() {
    // The empty key asks about all rows, since all of them are about to go.
    KeepUnreadableRows("");
    values_.clear();
    if (!ReadyToChange()) return Report(false, "");
    // One statement: one transaction on its own, or part of the open group.
    Report(Run(db_->deleteAll), "delete every key");
}

bool SqliteSettingsStore::HasGhost(const std::string& name) const { return ghosts_.count(name) > 0; }

std::optional<std::string> SqliteSettingsStore::GetGhost(const std::string& name) const {
    auto it = ghosts_.find(name);
    if (it == ghosts_.end()) return std::nullopt;
    if (auto bytes = it->second.AsText()) return *bytes;
    // The prefix keeps a ghost apart from a setting of the same name, as both share reported_. No
    // warning is logged here, because loading the row already gave one.
    if (reported_.insert("ghost " + name).second)
        KeepCopyBeforeChange("the ghost \"" + name + "\" cannot be read (" + it->second.Problem() + ")");
    return std::nullopt;
}

// A ghost row that cannot be read is saved data too: a change to it needs a copy of the file first.
void SqliteSettingsStore::KeepUnreadableGhosts(const std::string& name) const {
    for (const auto& [ghost, value] : ghosts_) {
        // An empty name matches any unreadable ghost, and the first one found is reason enough for
        // a copy of the whole file.
        if (value.IsReadable() || (!name.empty() && ghost != name)) continue;
        KeepCopyBeforeChange("the ghost \"" + ghost + "\" cannot be read (" + value.Problem() + ")");
        return;
    }
}

// The order matters: ReadyToChange rules out a null db_ before it is dereferenced.
bool SqliteSettingsStore::ReadyToChangeGhosts() { return ReadyToChange() && db_->upsertGhost; }

void SqliteSettingsStore::SetGhost(const std::string& name, const std::string& bytes) {
    // Checked while the old ghost is still in the map.
    KeepUnreadableGhosts(name);
    ghosts_[name] = SettingsValue::Text(bytes);
    if (!ReadyToChangeGhosts()) return Report(false, "");
    sqlite3_stmt* statement = db_->upsertGhost;
    sqlite3_bind_text(statement, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    // Bound as a blob with its length, so zero bytes survive and an empty run is stored as an
    // empty blob, which the NOT NULL column accepts.
    sqlite3_bind_blob(statement, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    Report(Run(statement), "store the ghost \"" + name + "\"");
}

void SqliteSettingsStore::DeleteGhost(const std::string& name) {
    if (!HasGhost(name)) return;
    KeepUnreadableGhosts(name);
    ghosts_.erase(name);
    if (!ReadyToChangeGhosts()) return Report(false, "");
    sqlite3_bind_text(db_->deleteGhost, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    Report(Run(db_->deleteGhost), "delete the ghost \"" + name + "\"");
}

void SqliteSettingsStore::DeleteAllGhosts() {
    // With no ghosts in memory there is nothing to delete, and neither a copy nor a write is
    // started.
    if (ghosts_.empty()) return;
    KeepUnreadableGhosts("");
    ghosts_.clear();
    if (!ReadyToChangeGhosts()) return Report(false, "");
    Report(Run(db_->deleteAllGhosts), "delete the ghosts");
}

std::vector<std::string> SqliteSettingsStore::GhostNames() const {
    std::vector<std::string> out;
    // Unreadable ghosts are named as well, so a listed name can still give nothing from GetGhost.
    for (const auto& [name, value] : ghosts_) out.push_back(name);
    return out;
}

std::vector<SettingsStore::Entry> SqliteSettingsStore::Entries() const {
    std::vector<Entry> out;
    out.reserve(values_.size());
    for (const auto& [key, v] : values_) {
        // Unreadable rows are left out, so a key can be missing here although HasKey reports it.
        if (v.IsReadable()) out.push_back({key, v.Kind(), v.Printed()});
    }
    return out;
}

}  // namespace hh
