/*
 * Runs the key-value store against real SQLite files and checks what is still there after the file
 * is opened again. Set and Delete calls change only the values in memory until Save commits them,
 * so the tests typically save, open the same path once more and compare. Opening again without
 * saving drops the pending changes. Failures are produced for real: a second connection holds the
 * write lock, a forked child is killed with SIGKILL, and broken or foreign files are laid at the
 * path before Open. Messages are looked up in the shared Log from a mark taken just before the
 * call under test.
 */
#include "engine/store/key_value_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "engine/core/log.h"

namespace {
// A string SQL would choke on if it were ever spliced into a statement, with an embedded NUL.
constexpr char kQuotedText[] = "it's \"ok\"; DROP TABLE kv; \xC3\xA9\0tail";
namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::Log;

// Returns the whole file unaltered, or an empty string when it can't be opened.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Creates the database if there is none. The error text is copied before SQLite's buffer is freed,
// and the connection is closed before the result is checked, so a failing statement doesn't leave
// the file open. A failed ASSERT returns from this helper only; the caller carries on.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Gives each test an empty folder at <temp>/orchardia-store-<pid>/<suite>.<test>, and path_ names
// a database in it that doesn't exist yet.
class KeyValueStoreTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "." + info->name();
        // Parameterized tests have a slash in their name, such as ".../BeforeSave". Replacing it
        // keeps the folder exactly one level below the per-process one, which TearDown relies on
        // when it removes the parent.
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        dir_ = fs::temp_directory_path() / ("orchardia-store-" + std::to_string(getpid())) / name;
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "player.db").string();
    }
    void TearDown() override { fs::remove_all(dir_.parent_path()); }

    fs::path dir_;
    std::string path_;
};

TEST_F(KeyValueStoreTest, SavedValuesOfEveryTypeSurviveReopeningInNewFolders) {
    // Neither "data" nor "slot1" exists, so Open has to create the folders as well as the file.
    std::string nested = (dir_ / "data" / "slot1" / "player.db").string();
    {
        // The inner scope destroys this store before the second one opens the file, so everything
        // read below comes from disk.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(nested));
        store.SetInt("Lifes", 5);
        store.SetInt("Coins", INT_MIN);
        store.SetInt("OpenLevel", INT_MAX);
        store.SetFloat("RestLifeTimer", 0.1f);
        store.SetFloat("Tiny", FLT_MIN);
        store.SetString("DateOfExit", "2024-03-01 12:00:00");
        store.SetString("Empty", "");

        // The length is passed explicitly because a string built from the pointer alone would end
        // at the embedded NUL. The -1 leaves out the terminator that sizeof counts.
        store.SetString("Quoted", std::string(kQuotedText, sizeof kQuotedText - 1));
        ASSERT_TRUE(store.Save());
        store.SetInt("Lifes", 1);  // never saved: closing drops it
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(nested));
    EXPECT_EQ(store.LastProblem(), "");
    EXPECT_EQ(store.GetInt("Lifes"), 5);
    EXPECT_EQ(store.GetInt("Coins"), INT_MIN);
    EXPECT_EQ(store.GetInt("OpenLevel"), INT_MAX);
    // The comparison is exact on purpose: 0.1f and FLT_MIN must come back without any rounding.
    EXPECT_EQ(store.GetFloat("RestLifeTimer"), 0.1f);
    EXPECT_EQ(store.GetFloat("Tiny"), FLT_MIN);
    EXPECT_EQ(store.GetString("DateOfExit"), "2024-03-01 12:00:00");
    EXPECT_TRUE(store.HasKey("Empty"));
    // An empty string is a stored value, not a missing key, so the default must not show up.
    EXPECT_EQ(store.GetString("Empty", "default"), "");
    EXPECT_EQ(store.GetString("Quoted"), std::string(kQuotedText, sizeof kQuotedText - 1));
}

// A getter only answers for its own type, both from memory and after a reload, so the stored
// type is part of what is saved.
TEST_F(KeyValueStoreTest, GettersOfAnotherTypeReturnTheirDefault) {
    struct Case {
        const char* stored;
        std::function<void(KeyValueStore&)> set;
        int asInt;
        float asFloat;
        std::string asString;
    };
    // The defaults passed below (-1, -1.0f and "none") differ from every stored value, so an
    // answer shows whether the getter found the key or fell back.
    const Case cases[] = {
        {"int", [](KeyValueStore& s) { s.SetInt("k", 7); }, 7, -1.0f, "none"},
        {"float", [](KeyValueStore& s) { s.SetFloat("k", 2.5f); }, -1, 2.5f, "none"},
        {"string", [](KeyValueStore& s) { s.SetString("k", "3"); }, -1, -1.0f, "3"},
        {"int replaced by float",
         [](KeyValueStore& s) {
             // The later call replaces the type along with the value, so the 7 can't be read as an
             // int any more.
             s.SetInt("k", 7);
             s.SetFloat("k", 2.5f);
         },
         -1, 2.5f, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        fs::remove(path_);
        // The -wal and -shm companions belong to the previous row's database and must go with it,
        // or they would lie next to the new one.
        fs::remove(path_ + "-wal");
        fs::remove(path_ + "-shm");
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        c.set(store);
        // Pass 0 reads what the setter left in memory, then saves and reopens, so pass 1 reads the
        // same key from the file. The Save in pass 1 has nothing new to write and must still
        // succeed.
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "in memory" : "reloaded");
            EXPECT_EQ(store.GetInt("k", -1), c.asInt);
            EXPECT_EQ(store.GetFloat("k", -1.0f), c.asFloat);
            EXPECT_EQ(store.GetString("k", "none"), c.asString);
            ASSERT_TRUE(store.Save());
            ASSERT_TRUE(store.Open(path_));
        }
    }
}

TEST_F(KeyValueStoreTest, MissingKeysGiveDefaultsAndDeletedKeysStayDeleted) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_FALSE(store.HasKey("Lifes"));
    EXPECT_EQ(store.GetInt("Lifes"), 0);
    EXPECT_EQ(store.GetInt("Lifes", 3), 3);
    EXPECT_EQ(store.GetFloat("Music", 1.0f), 1.0f);
    EXPECT_EQ(store.GetString("DateOfExit", "never"), "never");

    store.SetInt("Lifes", 4);
    store.SetInt("Coins", 100);
    store.SetInt("Rated", 1);
    ASSERT_TRUE(store.Save());
    // Both keys are already in the file, so the next Save has to remove stored rows and not merely
    // forget values in memory.
    store.DeleteKey("Lifes");
    store.DeleteKey("Rated");
    store.SetInt("Rated", 0);  // deleted then set again within one save: the set wins
    // Deleting a key that was never stored must not make the Save fail.
    store.DeleteKey("NeverStored");
    EXPECT_FALSE(store.HasKey("Lifes"));
    EXPECT_EQ(store.GetInt("Lifes", 9), 9);
    ASSERT_TRUE(store.Save());

    ASSERT_TRUE(store.Open(path_));
    EXPECT_FALSE(store.HasKey("Lifes"));
    EXPECT_FALSE(store.HasKey("NeverStored"));
    EXPECT_EQ(store.GetInt("Coins"), 100);
    EXPECT_TRUE(store.HasKey("Rated"));
    // The default 5 differs from the stored 0, so this can't pass by falling back.
    EXPECT_EQ(store.GetInt("Rated", 5), 0);
}

TEST_F(KeyValueStoreTest, DeleteAllClearsTheFileOnlyWhenSaved) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("Lifes", 4);
    store.SetString("DateOfExit", "yesterday");
    ASSERT_TRUE(store.Save());

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("Lifes"));
    ASSERT_TRUE(store.Open(path_));  // not saved: the file still has everything
    EXPECT_EQ(store.GetInt("Lifes"), 4);

    // The clearing and the new "Coins" go into one Save: the old rows must vanish, while the value
    // set after DeleteAll stays.
    store.DeleteAll();
    store.SetInt("Coins", 12);
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(path_));
    EXPECT_FALSE(store.HasKey("Lifes"));
    EXPECT_FALSE(store.HasKey("DateOfExit"));
    EXPECT_EQ(store.GetInt("Coins"), 12);
}

TEST_F(KeyValueStoreTest, FailedSaveKeepsChangesForTheNextSave) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("Coins", 10);
    ASSERT_TRUE(store.Save());

    // Another process holding the write lock makes the commit fail for real.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take none until its first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    // "Coins" is 10 in the file, then set to 20 and deleted, so the pending change is a deletion,
    // next to a new value for "Lifes". Both kinds must outlive the failed Save.
    store.SetInt("Coins", 20);
    store.DeleteKey("Coins");
    store.SetInt("Lifes", 3);
    size_t mark = Log::Mark();
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(Log::ContainsSince(mark, "Store " + path_ + " could not be saved"));
    EXPECT_EQ(store.GetInt("Lifes"), 3);
    // Ends the transaction and frees the lock. Nothing is set again before the next Save, so what
    // it writes can only be the changes kept from the failed one.
    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    EXPECT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetInt("Lifes"), 3);
    EXPECT_FALSE(store.HasKey("Coins"));
}

TEST_F(KeyValueStoreTest, InMemoryStoreWritesNoFile) {
    KeyValueStore store;
    store.OpenInMemory();
    store.SetInt("Lifes", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.GetInt("Lifes"), 2);
    // A store in memory has no file, so its path is empty, and the test's folder stays as SetUp
    // made it.
    EXPECT_EQ(store.Path(), "");
    EXPECT_TRUE(fs::is_empty(dir_));
}

// [SECTION] A process killed while the player plays

enum class KillPoint { BeforeSave, DuringSave };

// Reuses the folder and path of the base fixture and runs its test once for each moment of the
// kill.
class KeyValueStoreKillTest : public KeyValueStoreTest, public testing::WithParamInterface<KillPoint> {};

// The child saves a first state, changes it heavily and is killed either while idle or in the
// middle of the second Save. The parent then opens the file and must find exactly the first state.
TEST_P(KeyValueStoreKillTest, KilledProcessLeavesTheLastSavedValues) {
    // 200000 values of 200 characters are about 40 MB, which keeps the second Save busy long
    // enough to be killed before it commits.
    constexpr int kBigBatch = 200000;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        KeyValueStore store;
        // _exit skips the test framework and the fixture's TearDown in the child, which would
        // otherwise delete the folder the parent still needs. The differing codes tell the parent
        // which step failed.
        if (!store.Open(path_)) _exit(2);
        store.SetInt("Lifes", 5);
        store.SetFloat("RestLifeTimer", 12.5f);
        store.SetString("DateOfExit", "saved");
        if (!store.Save()) _exit(3);
        // From here on nothing is committed, so neither the 0 nor the missing "DateOfExit" may be
        // seen by the parent.
        store.SetInt("Lifes", 0);
        store.DeleteKey("DateOfExit");
        for (int i = 0; i < kBigBatch; ++i) store.SetString("Score" + std::to_string(i), std::string(200, 'x'));
        // Tells the parent that the first state is on disk and the whole batch is in memory.
        if (write(ready[1], "s", 1) != 1) _exit(4);
        if (GetParam() == KillPoint::BeforeSave) {
            // pause returns after a handled signal, hence the loop; the process ends here only by
            // being killed.
            for (;;) pause();
        }
        store.Save();
        _exit(0);
    }
    // The parent must drop its own copy of the write end. Otherwise the read below would never see
    // the end of the pipe if the child stopped without sending its byte.
    close(ready[1]);
    char signal = 0;
    bool childReady = read(ready[0], &signal, 1) == 1;
    close(ready[0]);
    if (childReady && GetParam() == KillPoint::DuringSave) {
        // Pages spilling into the write-ahead log show the big transaction is being written.
        std::error_code error;
        // WNOHANG turns this into a poll that gives 0 as long as the child is running.
        while (waitpid(child, nullptr, WNOHANG) == 0) {
            // The error code overload keeps a log that doesn't exist yet from throwing. The three
            // small values of the first Save come nowhere near the 1 MiB (1048576 bytes) asked
            // for, so passing it means the batch is on its way.
            auto size = fs::file_size(path_ + "-wal", error);
            if (!error && size > (1u << 20)) break;
            usleep(200);
        }
    }
    // Sent in every case, so the wait below can't hang on a child that is still running. SIGKILL
    // can't be caught, so no destructor closes the store.
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Checked only after the child has been collected, so a failure here leaves no process behind.
    ASSERT_TRUE(childReady) << "child stopped with status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child finished its save before it could be killed";

    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    // A half-written transaction is an ordinary interruption, not damage: no problem is reported
    // and no file is moved aside.
    EXPECT_EQ(store.LastProblem(), "");
    EXPECT_FALSE(fs::exists(path_ + ".damaged-1"));
    EXPECT_EQ(store.GetInt("Lifes"), 5);
    EXPECT_EQ(store.GetFloat("RestLifeTimer"), 12.5f);
    EXPECT_EQ(store.GetString("DateOfExit"), "saved");
    // The first and last keys of the batch stand for the whole: the transaction must be gone
    // entirely, not in part.
    EXPECT_FALSE(store.HasKey("Score0"));
    EXPECT_FALSE(store.HasKey("Score" + std::to_string(kBigBatch - 1)));
    // The recovered file must also accept new changes, not just be readable.
    store.SetInt("Lifes", 4);
    EXPECT_TRUE(store.Save());
}

INSTANTIATE_TEST_SUITE_P(, KeyValueStoreKillTest, testing::Values(KillPoint::BeforeSave, KillPoint::DuringSave),
                         [](const testing::TestParamInfo<KillPoint>& info) {
                             // Names the runs after the moment of the kill instead of the default
                             // 0 and 1.
                             return info.param == KillPoint::BeforeSave ? "BeforeSave" : "DuringSave";
                         });

// [SECTION] Damaged files

TEST_F(KeyValueStoreTest, DamagedFileIsMovedAsideUntouchedAndAFreshStoreStarts) {
    // One way to spoil the file at the path. The verdict separates a file of this store that went
    // bad from a database that belongs to something else.
    struct Case {
        const char* name;
        const char* verdict;  // what the message says the file was
        std::function<void(const std::string&)> make;
    };
    const char* damaged = "was damaged";
    const char* foreign = "is not a store of this game";
    const Case cases[] = {
        {"garbage bytes", damaged,
         [](const std::string& path) { WriteBytes(path, std::string(3000, '\x5A') + "not a store"); }},
        {"another program's tables", foreign,
         [](const std::string& path) {
             // A sound SQLite database without a kv table, so opening it as a database succeeds
             // and only its contents give it away.
             RunSql(path, "CREATE TABLE scores(level INTEGER, stars INTEGER); INSERT INTO scores VALUES(1, 3);");
         }},
        {"key-value table of another shape", foreign,
         [](const std::string& path) {
             // The table name matches but the type and the separate value columns are missing, so
             // the name alone must not be enough.
             RunSql(path, "CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT); INSERT INTO kv VALUES('Lifes', '5');");
         }},
        {"unknown value type", damaged,
         [](const std::string& path) {
             // The columns are the right ones but the row has an unknown type, so the file counts
             // as damaged rather than foreign.
             RunSql(path,
                    "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, svalue TEXT);"
                    "INSERT INTO kv VALUES('Lifes', 9, 5, NULL, NULL);");
         }},
        {"damaged key index", damaged,
         [](const std::string& path) {
             // Reading every value scans the table and never touches the index; only an
             // integrity check notices, and a later save through the index would fail.
             {
                 // The block closes the store before the file is edited, so that SQLite has moved
                 // the write-ahead log into the main file, where the bytes are changed below.
                 KeyValueStore store;
                 store.Open(path);
                 for (int i = 0; i < 2000; ++i) store.SetString("Score" + std::to_string(i), std::string(100, 'a'));
                 store.Save();
             }
             sqlite3* db = nullptr;
             sqlite3_open(path.c_str(), &db);
             sqlite3_stmt* query = nullptr;
             sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'sqlite_autoindex_kv_1'", -1,
                                &query, nullptr);
             int rootPage = sqlite3_step(query) == SQLITE_ROW ? sqlite3_column_int(query, 0) : 0;
             sqlite3_finalize(query);
             sqlite3_close(db);
             // 0 means the index wasn't found, and page 1 starts with the database header, whose
             // loss would be a different kind of damage.
             ASSERT_GT(rootPage, 1);
             std::string bytes = ReadBytes(path);
             // SQLite keeps the page size big-endian in bytes 16 and 17 of the header, so 0x10
             // 0x00 gives 4096. The casts stop bytes from 0x80 up from turning negative where char
             // is signed.
             size_t pageSize = static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
             // Pages are numbered from 1: with 4096-byte pages, root page 3 starts at byte 8192.
             // The 64 bytes are replaced by as many, so the pages behind keep their place.
             bytes.replace(static_cast<size_t>(rootPage - 1) * pageSize, 64, 64, '\xFF');
             WriteBytes(path, bytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder frees the name ".damaged-1" again for each row.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.make(path_);
        // With no log beside it, the main file holds everything, so the bytes read next are the
        // full original to compare with.
        ASSERT_FALSE(fs::exists(path_ + "-wal"));
        std::string original = ReadBytes(path_);

        size_t mark = Log::Mark();
        KeyValueStore store;
        ASSERT_TRUE(store.Open(path_));
        std::string aside = path_ + ".damaged-1";
        // The message is checked in two pieces because the reason between the brackets differs
        // from case to case.
        EXPECT_TRUE(Log::ContainsSince(mark, "Store " + path_ + " " + c.verdict + " ("));
        EXPECT_TRUE(Log::ContainsSince(mark, "); moved aside to " + aside + " and starting fresh"));
        EXPECT_NE(store.LastProblem().find(aside), std::string::npos) << store.LastProblem();
        // Finding the damage must not alter the file: what is moved aside is the same byte for
        // byte.
        EXPECT_EQ(ReadBytes(aside), original);
        EXPECT_FALSE(store.HasKey("Lifes"));

        store.SetInt("Lifes", 2);
        ASSERT_TRUE(store.Save());
        ASSERT_TRUE(store.Open(path_));
        // The fresh store opens cleanly the second time, which also clears the problem the first
        // Open reported.
        EXPECT_EQ(store.LastProblem(), "");
        EXPECT_EQ(store.GetInt("Lifes"), 2);
        EXPECT_EQ(ReadBytes(aside), original);
    }
}

TEST_F(KeyValueStoreTest, DamagedFileTakesTheFirstFreeNameAndBringsItsJournal) {
    // The first name is taken, so the file must go to ".damaged-2" and leave the older one as it
    // was.
    WriteBytes(path_ + ".damaged-1", "older damage");
    WriteBytes(path_, "garbage store");
    // The log has to move along under the matching name; left behind, it would lie beside the
    // fresh store, which it doesn't belong to.
    WriteBytes(path_ + "-wal", "garbage log");

    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(ReadBytes(path_ + ".damaged-1"), "older damage");
    EXPECT_EQ(ReadBytes(path_ + ".damaged-2"), "garbage store");
    EXPECT_EQ(ReadBytes(path_ + ".damaged-2-wal"), "garbage log");
    store.SetString("DateOfExit", "today");
    ASSERT_TRUE(store.Save());
    ASSERT_TRUE(store.Open(path_));
    EXPECT_EQ(store.GetString("DateOfExit"), "today");
}

}  // namespace
