/*
 * Runs a settings store kept in a SQLite file against real files in a temporary folder. Many tests
 * write through one store object, let it close and read through a second one on the same path, so
 * the values checked come from the file and not from memory. Crash tests fork a child that kills
 * itself with SIGKILL, and damaged or foreign files are made with plain SQLite calls before the
 * store opens them. The fixture sends the log into the same folder, where tests search it for the
 * key, path or reason of a problem.
 */
#include "platform/store/SqliteSettingsStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>

#include "platform/os/Log.h"
#include "platform/store/SettingsWriteGroup.h"

namespace fs = std::filesystem;
using hh::SettingsStore;
using hh::SqliteSettingsStore;

namespace {

// In a child process: opens the save holding 77 coins, expects to see them in a store that keeps no changes,
// and exits with 0 when all holds. The log goes to stderr, where the parent looks for its words.
[[noreturn]] void OpenShowsTheCoinsAndExit(const std::string& path) {
    // The child inherits the fixture's quiet mode and its open log file. Both are undone before
    // the store opens, because the warning the parent matches is expected from the opening itself.
    hh::Log::CloseFile();
    hh::Log::SetQuiet(false);
    SqliteSettingsStore store(path);
    // IsPersistent must be true although changes are not kept: the saved values came from the
    // file, while KeepsChanges tells whether new ones go back to it.
    const bool shown = store.IsPersistent() && store.GetInt("coins") == 77;
    store.SetInt("coins", 5);
    store.SetGhost("lvl_1_1", "run");
    const bool kept = store.GetInt("coins") == 5 && store.GetGhost("lvl_1_1") == std::string("run");
    // _exit leaves without running destructors or exit handlers, so the store is not closed and
    // the test program copied into this child does not clean up a second time. The exit code is
    // the whole verdict: one failed check gives 1.
    _exit(shown && kept && !store.KeepsChanges() ? 0 : 1);
}

// Gives each test a new folder with a path for the save and a log file. The helpers look at that
// folder without going through the store, so they can contradict what the store says about itself.
class SqliteSettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/hh-store-XXXXXX";
        dir_ = mkdtemp(pattern);
        path_ = (dir_ / "settings.db").string();
        hh::Log::SetQuiet(true);
        hh::Log::OpenFile((dir_ / "log.txt").string());
    }
    void TearDown() override {
        // The log is closed before its folder goes. Log settings belong to the whole process, so
        // quiet mode is put back for the tests that follow.
        hh::Log::CloseFile();
        hh::Log::SetQuiet(false);
        fs::remove_all(dir_);
    }
    // Reads the log while the logger still has it open, so a line is found only once the logger
    // has handed it to the file.
    std::string LogText() const {
        std::ifstream in(dir_ / "log.txt");
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Reads without newline translation, so copies can be compared byte for byte. A file that
    // cannot be opened gives an empty string.
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Makes a SQLite file at path_ by running the statements.
    void MakeDatabase(const std::string& sql) const {
        // A failed ASSERT returns from this helper alone; the calling test carries on with the
        // failure recorded.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    // rfind with position 0 is a prefix test: "settings.db.damaged-1" would match, "settings.db"
    // and "settings.db-wal" do not. Directory order is unspecified, so callers make sure there is
    // exactly one copy before they use the first.
    std::vector<fs::path> DamagedCopies() const {
        std::vector<fs::path> out;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().rfind("settings.db.damaged-", 0) == 0) out.push_back(entry.path());
        }
        return out;
    }

    fs::path dir_;
    std::string path_;
};

TEST_F(SqliteSettingsStoreTest, EveryKindSurvivesAReopen) {
    const std::string text = "Ünïcode \"quoted\" 'single'\n\ttabbed";
    {
        SqliteSettingsStore store(path_);
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("coins", 12345);
        store.SetInt("low", INT_MIN);
        store.SetInt("high", INT_MAX);
        // 0.1f has no exact binary form. The exact comparison after the reopen therefore demands
        // that the way into the file and back loses no bit.
        store.SetFloat("volume", 0.1f);
        store.SetFloat("tiny", -1.0e-30f);
        store.SetText("name", text);
        store.SetText("empty", "");
        EXPECT_TRUE(store.LastWriteSucceeded());
    }
    SqliteSettingsStore store(path_);
    EXPECT_EQ(store.GetInt("coins"), 12345);
    EXPECT_EQ(store.GetInt("low"), INT_MIN);
    EXPECT_EQ(store.GetInt("high"), INT_MAX);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    EXPECT_EQ(store.GetFloat("tiny"), -1.0e-30f);
    EXPECT_EQ(store.GetText("name"), text);
    EXPECT_TRUE(store.HasKey("empty"));
    // An empty text is a value of its own: the fallback is for missing or unreadable keys, not for
    // empty ones.
    EXPECT_EQ(store.GetText("empty", "fallback"), "");
    auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 7u);
    EXPECT_EQ(entries.front().key, "coins");
    EXPECT_EQ(entries.front().kind, SettingsStore::Kind::Int);
    // Entries come sorted by key and not in the order of writing: "empty" was written last, yet
    // "volume" is at the back.
    EXPECT_EQ(entries.back().key, "volume");
    // The listed value is the short decimal form that reads back as the same float, not the longer
    // digits of its binary value.
    EXPECT_EQ(entries.back().value, "0.1");
}

TEST_F(SqliteSettingsStoreTest, NumbersReadAcrossKindsAndOtherValuesGiveTheFallback) {
    SqliteSettingsStore store(path_);
    store.SetInt("i", 3);
    store.SetFloat("f", 2.5f);
    store.SetFloat("whole", 4.0f);
    store.SetText("t", "7");
    store.SetText("word", "seven");
    // Conversion goes one way: numbers and texts made of digits can be read as numbers, but a
    // number asked for as text gives the fallback.
    EXPECT_EQ(store.GetFloat("i", -1.0f), 3.0f);
    EXPECT_EQ(store.GetText("i", "none"), "none");
    // A fraction is not cut off: 2.5 read as an int gives the fallback -1 and not 2, while 4.0
    // loses nothing and gives 4.
    EXPECT_EQ(store.GetInt("f", -1), -1);
    EXPECT_EQ(store.GetInt("whole", -1), 4);
    EXPECT_EQ(store.GetInt("t", -1), 7);
    EXPECT_EQ(store.GetFloat("t", -1.0f), 7.0f);
    EXPECT_EQ(store.GetInt("word", -1), -1);
    EXPECT_EQ(store.GetInt("missing", 42), 42);
    EXPECT_FALSE(store.HasKey("missing"));
    // Setting another kind replaces the key, also in the file.
    store.SetText("i", "three");
    // The first store is still open here, so its write must be committed when SetText returns, and
    // a second connection must be able to read the file beside it.
    SqliteSettingsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("i", -1), -1);
    EXPECT_EQ(reopened.GetText("i"), "three");
}

TEST_F(SqliteSettingsStoreTest, DeletesReachTheFile) {
    {
        SqliteSettingsStore store(path_);
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        store.DeleteKey("b");
    }
    {
        SqliteSettingsStore store(path_);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        EXPECT_TRUE(store.HasKey("c"));
        store.DeleteAll();
        EXPECT_TRUE(store.Entries().empty());
    }
    // The temporary store reads the file again, which shows that DeleteAll emptied the table and
    // not just the values held in memory.
    EXPECT_TRUE(SqliteSettingsStore(path_).Entries().empty());
}

TEST_F(SqliteSettingsStoreTest, AWriteIsKeptWhenTheProcessDiesRightAfterIt) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Killed outright right after the writes: nothing is closed or flushed on the way out.
        auto* store = new SqliteSettingsStore(path_);
        store->SetInt("coins", 900);
        store->SetText("lang", "de");
        // SIGKILL cannot be caught, so no handler or destructor can finish a pending write. The
        // system's file cache outlives the process, though: this proves that the writes were
        // handed over, not that they would survive a power cut.
        raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Without this check a child that crashed early or reached _exit(1) could be taken for the
    // kill the test is about.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    SqliteSettingsStore store(path_);
    EXPECT_EQ(store.GetInt("coins"), 900);
    EXPECT_EQ(store.GetText("lang"), "de");
}

TEST_F(SqliteSettingsStoreTest, AGroupOfWritesReachesTheFileWholeOrNotAtAll) {
    for (bool killedInside : {true, false}) {
        SCOPED_TRACE(killedInside ? "killed inside the group" : "killed after the group");
        // Removing the database file alone is enough: the store at the end of the round before has
        // closed, and a clean close of the last connection takes the write-ahead log with it.
        fs::remove(path_);
        // Sets a committed value to fall back to. The temporary closes before the fork, because an
        // open SQLite connection must not be carried into a child process.
        SqliteSettingsStore(path_).SetInt("stage", 1);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            auto* store = new SqliteSettingsStore(path_);
            auto* group = new hh::SettingsWriteGroup(*store);
            store->SetInt("stage", 2);
            store->SetInt("section", 1);
            store->SetText("cars", "AgYAAAAD");
            store->SetGhost("lvl_1_1", "the run");
            // Destroying the group is what commits it. When the kill comes first, the four writes
            // stay in an open transaction, which the next open drops.
            if (!killedInside) delete group;
            raise(SIGKILL);
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        SqliteSettingsStore store(path_);
        // Killed inside the group, stage is back at 1 and the other three are absent; killed after
        // it, stage is 2 and all three are there. A mix would mean that the group was split.
        EXPECT_EQ(store.GetInt("stage"), killedInside ? 1 : 2);
        EXPECT_EQ(store.HasKey("section"), !killedInside);
        EXPECT_EQ(store.HasKey("cars"), !killedInside);
        EXPECT_EQ(store.HasGhost("lvl_1_1"), !killedInside);
    }
}

TEST_F(SqliteSettingsStoreTest, GhostsAreBytesInATableOfTheirOwnBesideThePrefs) {
    // A save of the game before it kept ghosts: it opens as it was and gains the table.
    MakeDatabase(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK(kind IN ('int','float','text')), "
        "value NOT NULL); INSERT INTO prefs VALUES('coins', 'int', 40)");
    // The length is given because a plain literal would end at the zero after HHRN. The 15 bytes
    // are 14 characters and the literal's closing zero, so the run holds zeros in the middle and
    // at the end.
    const std::string run("HHRN\0\x01\xff binary", 15);
    {
        SqliteSettingsStore store(path_);
        EXPECT_EQ(store.GetInt("coins"), 40);
        store.SetGhost("lvl_2_3", run);
        store.SetGhost("it's \"quoted\"", "x");
        store.SetGhost("lvl_1_1", "old");
        store.DeleteGhost("lvl_1_1");
        store.DeleteAll();  // the keys go; the ghosts stay
    }
    SqliteSettingsStore store(path_);
    EXPECT_TRUE(store.Entries().empty());
    // Names come back sorted, and the quotes in the first one show that a ghost name is stored as
    // it is.
    EXPECT_EQ(store.GhostNames(), (std::vector<std::string>{"it's \"quoted\"", "lvl_2_3"}));
    EXPECT_EQ(store.GetGhost("lvl_2_3"), run);
    EXPECT_FALSE(store.GetGhost("lvl_1_1"));
    EXPECT_FALSE(store.HasKey("lvl_2_3"));
    store.DeleteAllGhosts();
    EXPECT_TRUE(SqliteSettingsStore(path_).GhostNames().empty());
    // Adding the ghosts table to an older save is an ordinary upgrade and must not count as
    // damage, so no copy is made.
    EXPECT_TRUE(DamagedCopies().empty());
}

TEST_F(SqliteSettingsStoreTest, AGhostRowThatCannotBeReadIsCopiedBeforeItChanges) {
    // The first ghost is the integer 42. A BLOB column does not convert what is put into it, so
    // the row exists but holds no bytes to return; the second row is a proper run beside it.
    MakeDatabase(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
        "CREATE TABLE ghosts(name TEXT PRIMARY KEY NOT NULL, run BLOB NOT NULL);"
        "INSERT INTO prefs VALUES('coins', 'int', 5); INSERT INTO ghosts VALUES('lvl_3_1', 42), ('lvl_3_2', x'0102')");
    {
        SqliteSettingsStore store(path_);
        EXPECT_TRUE(store.HasGhost("lvl_3_1"));
        // This failed read matters for what follows: it marks the save as needing a copy, which
        // the next write makes even though that write is for another key.
        EXPECT_FALSE(store.GetGhost("lvl_3_1"));
        EXPECT_EQ(store.GetGhost("lvl_3_2"), std::string("\x01\x02"));
        store.SetInt("coins", 6);
        EXPECT_EQ(DamagedCopies().size(), 1u);  // asked for, so kept before the next change
        store.SetGhost("lvl_3_1", "new");
    }
    EXPECT_NE(LogText().find("\"lvl_3_1\""), std::string::npos) << LogText();
    SqliteSettingsStore store(path_);
    EXPECT_EQ(store.GetGhost("lvl_3_1"), std::string("new"));
    EXPECT_EQ(store.GetInt("coins"), 6);
}

// A wrong ghosts table costs the ghosts alone: prefs stay in use and coins still reads 9. A prefs
// table of the wrong shape, in contrast, gets the whole file moved aside.
TEST_F(SqliteSettingsStoreTest, AGhostsTableOfAnotherShapeIsKeptInACopyAndStartedAfresh) {
    MakeDatabase(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
        "CREATE TABLE ghosts(id INTEGER, path TEXT, colour TEXT); INSERT INTO ghosts VALUES(1, 'lvl_1_1', 'grey');"
        "INSERT INTO prefs VALUES('coins', 'int', 9)");
    {
        SqliteSettingsStore store(path_);
        EXPECT_EQ(store.GetInt("coins"), 9);
        EXPECT_TRUE(store.GhostNames().empty());
        store.SetGhost("lvl_1_1", "run");
    }
    ASSERT_EQ(DamagedCopies().size(), 1u);
    // SQLite stores short text uncompressed in its pages, so the old row can be found in the raw
    // bytes of the copy.
    EXPECT_NE(Bytes(DamagedCopies()[0]).find("grey"), std::string::npos);
    SqliteSettingsStore store(path_);
    EXPECT_EQ(store.GetGhost("lvl_1_1"), std::string("run"));
    EXPECT_EQ(store.GetInt("coins"), 9);
}

TEST_F(SqliteSettingsStoreTest, KeysWithQuotesAndSqlAreStoredAsPlainKeys) {
    // Each key would do something else if it were pasted into SQL, used as a pattern or cut at a
    // zero byte. The last one needs its length: 3 characters, the zero and 6 more make 10.
    const std::vector<std::string> keys = {
        "it's", "say \"hi\"", "x'); DROP TABLE prefs; --", "' OR '1'='1", "%_*?", std::string("nul\0inside", 10),
    };
    {
        SqliteSettingsStore store(path_);
        for (size_t i = 0; i < keys.size(); ++i) store.SetInt(keys[i], static_cast<int>(i) + 10);
        // Pasted into a WHERE clause this key would match all rows. Handled as a plain value it
        // removes one, which leaves 5 of 6.
        store.DeleteKey("' OR '1'='1");
    }
    SqliteSettingsStore store(path_);
    ASSERT_EQ(store.Entries().size(), keys.size() - 1);
    // The values run from 10 to 15, one for each key, so two keys that were mixed up or cut to the
    // same text would show.
    for (size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE(keys[i]);
        if (keys[i] == "' OR '1'='1") EXPECT_FALSE(store.HasKey(keys[i]));
        else EXPECT_EQ(store.GetInt(keys[i]), static_cast<int>(i) + 10);
    }
}

TEST_F(SqliteSettingsStoreTest, CreatesMissingFolders) {
    std::string nested = (dir_ / "a" / "b" / "settings.db").string();
    // Neither "a" nor "b" exists yet. The temporary closes at the end of the statement, so the
    // next line reads from the file.
    SqliteSettingsStore(nested).SetInt("x", 1);
    EXPECT_EQ(SqliteSettingsStore(nested).GetInt("x"), 1);
}

TEST_F(SqliteSettingsStoreTest, ADamagedFileIsMovedAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Raw bytes make a file that SQLite cannot open as a database; SQL makes a valid database
        // whose tables are not the ones the store expects.
        std::optional<std::string> bytes;  // raw bytes to write, else sql to run
        std::string sql;
        const char* problem;  // a word the log line must carry
    };
    const Case cases[] = {
        {"garbage bytes", std::string("this is not a database at all, just some text\n") + std::string(4000, 'x'), "",
         "not a database"},
        {"another program's table", std::nullopt, "CREATE TABLE scores(name TEXT, points INT)", "scores"},
        {"our table in another shape", std::nullopt, "CREATE TABLE prefs(key TEXT, value TEXT)", "prefs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each round with an empty folder, so that copies and log lines of the round before
        // cannot satisfy the checks below.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // Removing the folder unlinked the log file the logger had open. Without opening a new
        // one, its lines would go to a file without a name and LogText would find nothing.
        hh::Log::OpenFile((dir_ / "log.txt").string());
        if (c.bytes) std::ofstream(path_, std::ios::binary) << *c.bytes;
        else MakeDatabase(c.sql);
        std::string before = Bytes(path_);

        {
            SqliteSettingsStore store(path_);
            ASSERT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Entries().empty());
            store.SetInt("coins", 5);
        }
        EXPECT_EQ(SqliteSettingsStore(path_).GetInt("coins"), 5);

        auto copies = DamagedCopies();
        ASSERT_EQ(copies.size(), 1u);
        // The file must be set aside before the store changes anything in it. Even a switch to WAL
        // mode would alter the header bytes and fail this comparison.
        EXPECT_EQ(Bytes(copies[0]), before);
        std::string log = LogText();
        EXPECT_NE(log.find(path_), std::string::npos) << log;
        EXPECT_NE(log.find(copies[0].string()), std::string::npos) << log;
        EXPECT_NE(log.find(c.problem), std::string::npos) << log;
    }
}

TEST_F(SqliteSettingsStoreTest, HandTypedNumbersReadAndUnreadableRowsAreCopiedBeforeAnyChange) {
    // As a person editing the save with the sqlite3 shell leaves it.
    MakeDatabase(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES('good', 'int', 4), ('coins', 'int', '12345'), ('spaced', 'int', ' 8 '),"
        "('whole', 'float', 2), ('speed', 'float', '2.5'), ('typed', 'int', 'four'), ('huge', 'int', 9999999999),"
        "('odd', 'colour', 'red'), ('blob', 'int', x'01')");
    {
        SqliteSettingsStore store(path_);
        EXPECT_EQ(store.GetInt("good"), 4);
        // The value column has no declared type, so SQLite keeps the quoted '12345' as text. The
        // store parses such text and also accepts blanks around it, as in ' 8 '.
        EXPECT_EQ(store.GetInt("coins"), 12345);
        EXPECT_EQ(store.GetInt("spaced"), 8);
        EXPECT_EQ(store.GetFloat("whole"), 2.0f);
        EXPECT_EQ(store.GetFloat("speed"), 2.5f);
        // Rows that read as nothing are there (a load must not take them for missing keys) and give the fallback.
        for (const char* key : {"typed", "huge", "odd", "blob"}) {
            // The four rows fail for different reasons: 'four' is no number, 9999999999 is above
            // INT_MAX (2147483647), 'colour' is no known kind, and the last value is a blob.
            EXPECT_TRUE(store.HasKey(key)) << key;
            EXPECT_EQ(store.GetInt(key, -7), -7) << key;
        }
        EXPECT_TRUE(DamagedCopies().empty());  // nothing is copied while nothing changes
        store.SetInt("huge", 1);
    }
    std::string log = LogText();
    for (const char* key : {"\"typed\"", "\"huge\"", "\"odd\"", "\"blob\""})
        EXPECT_NE(log.find(key), std::string::npos) << log;

    // The copy made before the first change holds the rows as they were.
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_NE(log.find(copies[0].string()), std::string::npos) << log;
    sqlite3* copy = nullptr;
    // The copy is read with plain SQLite, because a store would answer with the fallback for this
    // row. The 64-bit column call is needed as the number does not fit 32 bits.
    ASSERT_EQ(sqlite3_open(copies[0].c_str(), &copy), SQLITE_OK);
    sqlite3_stmt* row = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy, "SELECT value FROM prefs WHERE key = 'huge'", -1, &row, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(row), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int64(row, 0), 9999999999);
    sqlite3_finalize(row);
    sqlite3_close(copy);
    SqliteSettingsStore reopened(path_);
    EXPECT_EQ(reopened.GetInt("huge"), 1);
    // Replacing one unreadable row leaves the others in the live file; "typed" is still there to
    // be repaired by hand.
    EXPECT_TRUE(reopened.HasKey("typed"));
}

TEST_F(SqliteSettingsStoreTest, AnUnreadableRowNothingAsksForIsLeftAloneUntilEverythingIsDeleted) {
    MakeDatabase(
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);"
        "INSERT INTO prefs VALUES('odd', 'colour', 'red'), ('coins', 'int', 5)");
    // Each pass opens and closes a store and writes only coins. Unlike the test before, nothing
    // reads the unreadable key, so these writes cause no copy.
    for (int session = 0; session < 2; ++session) SqliteSettingsStore(path_).SetInt("coins", 6 + session);
    EXPECT_TRUE(DamagedCopies().empty());  // no copy a session for a row the game never touches
    // DeleteAll would destroy the unreadable row as well, so the copy has to be made now although
    // nobody asked for that key.
    SqliteSettingsStore(path_).DeleteAll();
    ASSERT_EQ(DamagedCopies().size(), 1u);
    EXPECT_NE(Bytes(DamagedCopies()[0]).find("colour"), std::string::npos);
}

TEST_F(SqliteSettingsStoreTest, AnUnusableLocationKeepsValuesInMemory) {
    // A plain file where the folder should be: nothing can be created there, not even by root.
    std::ofstream(dir_ / "blocker") << "x";
    std::string path = (dir_ / "blocker" / "settings.db").string();
    SqliteSettingsStore store(path);
    EXPECT_FALSE(store.IsPersistent());
    store.SetInt("coins", 7);
    // The write is reported as failed, yet the value is served from memory for the rest of the
    // session.
    EXPECT_FALSE(store.LastWriteSucceeded());
    EXPECT_EQ(store.GetInt("coins"), 7);
    EXPECT_NE(LogText().find(dir_.string() + "/blocker"), std::string::npos);
}

// A save that the game wrote (WAL mode), left cleanly or by a kill, in a folder that has become read-only:
// the progress shows and changes stay in memory. Root ignores file modes, so the check runs as nobody.
TEST_F(SqliteSettingsStoreTest, AReadOnlyFolderShowsTheSavedProgress) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "the game was killed" : "the game quit");
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        if (!killed) {
            SqliteSettingsStore(path_).SetInt("coins", 77);
        } else if (pid_t child = fork(); child == 0) {
            (new SqliteSettingsStore(path_))->SetInt("coins", 77);
            raise(SIGKILL);
        } else {
            // Waits until the killed child is gone, so that its file locks are released and its
            // files are final before the modes change.
            waitpid(child, nullptr, 0);
        }
        // Checks the setup itself: a kill leaves the write-ahead log with the progress still in
        // it, while a clean close removes it. Without this the two rounds might test the same
        // thing.
        ASSERT_EQ(fs::exists(path_ + "-wal"), killed);
        for (const auto& file : fs::directory_iterator(dir_)) fs::permissions(file.path(), fs::perms(0444));
        // Without write permission on the folder SQLite cannot create the side files that a WAL
        // database normally needs.
        fs::permissions(dir_, fs::perms(0555));
        auto asNobody = [&] {
            // The group is changed first, because a process that has given up root may no longer
            // change it. Exit code 3 tells a failed switch apart from the 1 of a failed check.
            if (geteuid() == 0 && (setresgid(65534, 65534, 65534) != 0 || setresuid(65534, 65534, 65534) != 0))
                _exit(3);
            OpenShowsTheCoinsAndExit(path_);
        };
        // EXPECT_EXIT runs the lambda in a child process, so the parent keeps its own user and can
        // still restore the folder.
        EXPECT_EXIT(asNobody(), ::testing::ExitedWithCode(0), "changes will not be kept");
        // Deleting files depends on the mode of their folder, so this is needed before the next
        // round or TearDown can clear it.
        fs::permissions(dir_, fs::perms(0755));
        EXPECT_EQ(SqliteSettingsStore(path_).GetInt("coins"), 77);
    }
}

// A disk with almost no room left at start: the shared memory file SQLite needs beside a WAL save cannot
// grow (here a file size limit of 16 KiB, as `ulimit -f 16` sets, keeps the 12 KiB save readable).
TEST_F(SqliteSettingsStoreTest, AFullDiskShowsTheSavedProgress) {
    SqliteSettingsStore(path_).SetInt("coins", 77);
    auto onAFullDisk = [&] {
        // Growing a file past the limit raises SIGXFSZ, which ends the process by default.
        // Ignored, it becomes an ordinary write error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit little{16384, 16384};
        // The limit is set inside the child of EXPECT_EXIT, so the parent's own files and log are
        // not held to it.
        setrlimit(RLIMIT_FSIZE, &little);
        OpenShowsTheCoinsAndExit(path_);
    };
    EXPECT_EXIT(onAFullDisk(), ::testing::ExitedWithCode(0), "changes will not be kept");
    // Reading 77 and not 5 shows that the child's change stayed in its memory.
    EXPECT_EQ(SqliteSettingsStore(path_).GetInt("coins"), 77);
}

TEST(SqliteSettingsStoreDataDir, FollowsXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    };
    // An absolute XDG_DATA_HOME wins. A relative, empty or unset one is passed over in favour of
    // .local/share under HOME.
    const Case cases[] = {
        {"/data", "/home/p", "/data/hillhavoc"},
        {"relative/dir", "/home/p", "/home/p/.local/share/hillhavoc"},
        {"", "/home/p", "/home/p/.local/share/hillhavoc"},
        {nullptr, "/home/p", "/home/p/.local/share/hillhavoc"},
    };
    // Copies the value, since a later setenv may invalidate the pointer from getenv. An empty
    // optional means unset, which restore must tell apart from a variable set to an empty string.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto restore = [](const char* name, const std::optional<std::string>& v) {
        v ? setenv(name, v->c_str(), 1) : unsetenv(name);
    };
    auto xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        // EXPECT and not ASSERT: the test has to go on to the restore calls, or later tests would
        // run with a changed environment.
        EXPECT_EQ(SqliteSettingsStore::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    restore("XDG_DATA_HOME", xdg);
    restore("HOME", home);
    EXPECT_EQ(SqliteSettingsStore::FileIn("/d"), "/d/settings.db");
}

}  // namespace
