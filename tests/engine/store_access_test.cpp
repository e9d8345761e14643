// A store the player may not read (left root-owned by a sudo run) or a folder they may not
// write is a passing fault, not damage: the file stays where it is, the player is told why,
// the game plays on (with the saved progress when the file can still be read), and once the
// permissions are mended the next save writes without putting anything over that progress.
// The store is used by a child process running as an ordinary user ("nobody" when the tests
// run as root, since permissions do not stop root).
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "engine/core/log.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

constexpr uid_t kNobody = 65534;

struct AccessCase {
    const char* name;
    // Takes the permission away (run as the test's own user).
    std::function<void(const fs::path& dir, const fs::path& file)> breakIt;
    // Gives it back.
    std::function<void(const fs::path& dir, const fs::path& file)> mendIt;
    bool readable;  // whether the saved values can still be read
};

// What the child saw, one field a line.
struct Seen {
    bool opened = true;
    std::string problem;
    int coins = -1;
    bool saved = false;
    bool savedAfterMend = false;
};

TEST(StoreAccess, UnreadableStoreOrReadOnlyFolderIsLeftInPlaceAndSavedOnceMended) {
    engine::Log::SetEcho(false);
    const bool root = geteuid() == 0;
    const AccessCase cases[] = {
        {"unreadable store", [](const fs::path&, const fs::path& file) { chmod(file.c_str(), 0); },
         [](const fs::path&, const fs::path& file) { chmod(file.c_str(), 0666); }, false},
        {"read-only folder",
         [root](const fs::path& dir, const fs::path& file) {
             if (root && chown(file.c_str(), kNobody, kNobody) != 0) ADD_FAILURE() << "chown";
             chmod(dir.c_str(), 0555);
         },
         [](const fs::path& dir, const fs::path&) { chmod(dir.c_str(), 0777); }, true},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("orchardia-access-" + std::to_string(getpid()));
        const fs::path file = dir / "player.db";
        fs::remove_all(dir);
        fs::create_directories(dir);
        chmod(dir.c_str(), 0777);
        {
            KeyValueStore store;
            ASSERT_TRUE(store.Open(file.string()));
            store.SetInt("Lauched", 1);
            store.SetInt("Coins", 120);
            store.SetInt("Level.001.StarsCount", 3);
            ASSERT_TRUE(store.Save());
        }
        c.breakIt(dir, file);

        int toChild[2], fromChild[2];
        ASSERT_EQ(pipe(toChild), 0);
        ASSERT_EQ(pipe(fromChild), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(77);
            KeyValueStore store;
            Seen seen;
            seen.opened = store.Open(file.string());
            seen.problem = store.LastProblem();
            seen.coins = store.GetInt("Coins", -1);
            // The game plays on: a first launch where nothing could be read, a win otherwise.
            if (seen.coins < 0) {
                store.SetInt("Lauched", 1);
                store.SetInt("Coins", 5);
            } else {
                store.SetInt("Coins", seen.coins + 10);
            }
            store.SetInt("Hand", 3);
            seen.saved = store.Save();
            const std::string report = std::to_string(seen.opened) + "\n" + std::to_string(seen.coins) + "\n" +
                                       std::to_string(seen.saved) + "\n" + seen.problem + "\n";
            if (write(fromChild[1], report.data(), report.size()) < 0) _exit(3);
            char go = 0;
            if (read(toChild[0], &go, 1) != 1) _exit(4);
            _exit(store.Save() ? 0 : 5);
        }
        close(toChild[0]);
        close(fromChild[1]);
        std::string report;
        char buffer[512];
        for (ssize_t n; report.find('\n', report.find('\n', report.find('\n') + 1) + 1) == std::string::npos &&
                        (n = read(fromChild[0], buffer, sizeof buffer)) > 0;) {
            report.append(buffer, static_cast<size_t>(n));
        }
        // The player mends the permissions while the game still runs.
        c.mendIt(dir, file);
        ASSERT_EQ(write(toChild[1], "g", 1), 1);
        int status = 0;
        waitpid(child, &status, 0);
        close(toChild[1]);
        close(fromChild[0]);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot run as an ordinary user here";

        EXPECT_EQ(report.substr(0, 2), "0\n") << "the open fails: " << report;
        EXPECT_NE(report.find("Progress cannot be saved: "), std::string::npos) << report;
        EXPECT_NE(report.find("is left as it is"), std::string::npos) << report;
        EXPECT_NE(report.find(c.readable ? "its progress is loaded" : "until it can be read, the game starts fresh"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find(c.readable ? "\n120\n0\n" : "\n-1\n0\n"), std::string::npos)
            << "what the player sees, and the save refused: " << report;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save once mended, status " << status;

        for (const fs::directory_entry& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
        KeyValueStore after;
        ASSERT_TRUE(after.Open(file.string())) << after.LastProblem();
        EXPECT_EQ(after.GetInt("Coins"), c.readable ? 130 : 120) << "the saved progress wins over a fresh start";
        EXPECT_EQ(after.GetInt("Level.001.StarsCount"), 3);
        EXPECT_EQ(after.GetInt("Hand"), 3) << "what was new in memory is written";
        chmod(dir.c_str(), 0777);
        fs::remove_all(dir);
    }
}

TEST(StoreAccess, AStoreHeldByAnotherCopyIsReadAndSavedOnceItIsFree) {
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("orchardia-held-" + std::to_string(getpid()));
    const std::string file = (dir / "player.db").string();
    fs::remove_all(dir);
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("Lauched", 1);
        store.SetInt("Coins", 120);
        ASSERT_TRUE(store.Save());
    }
    // Another copy of the game in the middle of a long write, holding the file to itself.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    KeyValueStore store;
    EXPECT_FALSE(store.Open(file));
    EXPECT_NE(store.LastProblem().find("another copy of the game is using it"), std::string::npos)
        << store.LastProblem();
    EXPECT_EQ(store.GetInt("Coins"), 120) << "read without taking its locks";
    store.SetInt("Coins", 130);
    EXPECT_FALSE(store.Save());

    sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Save()) << store.SaveProblem();
    KeyValueStore after;
    ASSERT_TRUE(after.Open(file));
    EXPECT_EQ(after.GetInt("Coins"), 130);
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
    fs::remove_all(dir);
}

}  // namespace
