// A player's phone may kill the game at any moment. Through hundreds of kills at random
// points of a save loop, the store must always reopen whole: every key from one completed
// save, never a mix, and never older than the last save the child reported done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/store/key_value_store.h"

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;

constexpr int kKeys = 12;

std::string KeyName(int k) { return "Key" + std::to_string(k); }

[[noreturn]] void SaveForever(const std::string& path, int startValue, int reportFd) {
    KeyValueStore store;
    if (!store.Open(path)) _exit(3);
    for (int value = startValue;; ++value) {
        for (int k = 0; k < kKeys; ++k) {
            store.SetInt(KeyName(k), value);
            store.SetString("Text" + std::to_string(k),
                            std::string(static_cast<size_t>(64 + value % 64), 'a' + k % 26));
        }
        store.SetFloat("Float", static_cast<float>(value) * 0.5f);
        if (!store.Save()) _exit(4);
        if (write(reportFd, &value, sizeof value) != sizeof value) _exit(5);
    }
}

TEST(StoreKill, EverySaveIsWholeThroughHundredsOfKills) {
    engine::Log::SetEcho(false);
    const fs::path dir = fs::temp_directory_path() / ("orchardia-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "orchardia.db").string();
    engine::Random::Seed(2026);

    int lastReported = -1;
    int nextStart = 0;
    constexpr int kCycles = 500;
    for (int cycle = 0; cycle < kCycles; ++cycle) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveForever(path, nextStart, fds[1]);
        }
        close(fds[1]);
        // Let the child complete a few saves, then kill it somewhere in the middle of one.
        int wanted = engine::Random::Range(1, 4);
        for (int got = 0; got < wanted;) {
            int value;
            ssize_t n = read(fds[0], &value, sizeof value);
            if (n != sizeof value) break;
            lastReported = value;
            ++got;
        }
        usleep(static_cast<useconds_t>(engine::Random::Range(0, 1500)));
        kill(child, SIGKILL);
        int value;
        while (read(fds[0], &value, sizeof value) == sizeof value) lastReported = value;
        close(fds[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child ended by itself with status " << WEXITSTATUS(status);

        KeyValueStore store;
        ASSERT_TRUE(store.Open(path));
        ASSERT_TRUE(store.LastProblem().empty()) << store.LastProblem();
        const int first = store.GetInt(KeyName(0), -1);
        ASSERT_GE(first, lastReported) << "cycle " << cycle << " lost a completed save";
        for (int k = 1; k < kKeys; ++k)
            ASSERT_EQ(store.GetInt(KeyName(k), -1), first) << "half-written save, cycle " << cycle;
        ASSERT_FLOAT_EQ(store.GetFloat("Float"), static_cast<float>(first) * 0.5f);
        ASSERT_EQ(store.GetString("Text3").size(), static_cast<size_t>(64 + first % 64));
        nextStart = first + 1;
    }
    fs::remove_all(dir);
}

}  // namespace
