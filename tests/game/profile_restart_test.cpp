// The real game, headless, in its own process: a won level's stars, score, gems and unlock are
// on disk once the player moves on, survive SIGKILL, and the next launch builds on them.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/key_value_store.h"

namespace fs = std::filesystem;

namespace {

// Level 1 with stars any win reaches, so the test does not follow the designers' tuning.
constexpr const char* kEasyLevelOne =
    "MODE 0\nSIZE 7/7\nLIMIT 0/20\nCOLOR LIMIT 4\nSTARS 10/20/30\n"
    "00 10 10 10 10 10 00\n10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n00 10 10 10 10 10 00\n";

// The developer key W (with --dev) once the board is in play wins with the moves left (they fire as striped
// pieces and score); Next on the level-complete menu stores the result and opens level 2.
constexpr const char* kWinLevelOne =
    "at 5 key W\n"
    "at 40 tap 360 905\n"
    "at 45 move 20 20\n";

// The shipped assets with that level 1 in place of the real one.
void MakeData(const fs::path& data) {
    const fs::path shipped = ORCHARDIA_ASSETS_DIR;
    fs::create_directories(data / "levels");
    for (const fs::directory_entry& e : fs::directory_iterator(shipped))
        if (e.path().filename() != "levels") fs::create_directory_symlink(e.path(), data / e.path().filename());
    for (const fs::directory_entry& e : fs::directory_iterator(shipped / "levels"))
        if (e.path().filename() != "1") fs::create_symlink(e.path(), data / "levels" / e.path().filename());
    std::ofstream(data / "levels" / "1") << kEasyLevelOne;
}

struct Progress {
    int stars = 0;
    int score = 0;
    int coins = 0;
    int openLevel = 0;
    int launched = 0;
};

Progress ReadProgress(const fs::path& save) {
    engine::KeyValueStore store;
    EXPECT_TRUE(store.Open((save / "orchardia.db").string())) << store.LastProblem();
    return {store.GetInt("Level.001.StarsCount"), store.GetInt("Score1"), store.GetInt("Coins"),
            store.GetInt("OpenLevel"), store.GetInt("Lauched")};
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ProfileRestart : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("orchardia_restart_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::ofstream(dir_ / "win.script") << kWinLevelOne;
        MakeData(dir_ / "data");
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (!HasFailure()) fs::remove_all(dir_);
    }

    // Starts orchardia on level 1 with the save folder; extra frames keep it running past the script.
    void Launch(const std::string& log, bool keepRunning) {
        std::vector<std::string> args = {ORCHARDIA_EXE,
                                         "--headless",
                                         "--data",
                                         (dir_ / "data").string(),
                                         "--save",
                                         Save().string(),
                                         "--seed",
                                         "1",
                                         "--level",
                                         "1",
                                         "--dev",
                                         "--script",
                                         (dir_ / "win.script").string()};
        if (keepRunning) args.insert(args.end(), {"--frames", "100000000"});
        logPath_ = dir_ / log;
        pid_ = fork();
        ASSERT_GE(pid_, 0) << "fork failed";
        if (pid_ == 0) {
            FILE* out = std::freopen(logPath_.c_str(), "w", stdout);
            if (out == nullptr || dup2(fileno(stdout), STDERR_FILENO) < 0) _exit(126);
            std::vector<char*> argv;
            for (std::string& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }

    // Waits until the log shows `line` or the process ends; true when the line came.
    bool WaitForLog(const std::string& line, std::chrono::seconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            if (ReadFile(logPath_).find(line) != std::string::npos) return true;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                return ReadFile(logPath_).find(line) != std::string::npos;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    // SIGKILL while it still runs: no clean shutdown, no last save.
    void Kill() {
        ASSERT_GT(pid_, 0) << "orchardia had already stopped:\n" << ReadFile(logPath_);
        ASSERT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "orchardia stopped before the kill:\n" << ReadFile(logPath_);
        kill(pid_, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid_, &status, 0), pid_);
        pid_ = -1;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }

    int WaitForExit() {
        int status = 0;
        EXPECT_EQ(waitpid(pid_, &status, 0), pid_);
        pid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path Save() const { return dir_ / "save"; }

    fs::path dir_;
    fs::path logPath_;
    pid_t pid_ = -1;
};

TEST_F(ProfileRestart, WonLevelSurvivesKillAndTheNextLaunchBuildsOnIt) {
    Launch("first.log", true);
    ASSERT_TRUE(WaitForLog("CloseMenu - MenuComplete", std::chrono::seconds(60))) << "level 1 was not won and left:\n"
                                                                                  << ReadFile(logPath_);
    // Leaving the menu saved; give the store a moment in case the write is still under way.
    Progress kept;
    for (int i = 0; i < 100 && kept.openLevel != 2; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        kept = ReadProgress(Save());
    }
    Kill();

    kept = ReadProgress(Save());
    const std::string firstLog = ReadFile(dir_ / "first.log");
    EXPECT_NE(firstLog.find("Stars count 3 of level 1 saved."), std::string::npos) << firstLog;
    EXPECT_EQ(kept.stars, 3);
    EXPECT_GE(kept.score, 30);
    EXPECT_GT(kept.coins, 5) << "the first launch's 5 gems and the win's reward";
    EXPECT_EQ(kept.openLevel, 2) << "level 2 unlocked and chosen";
    EXPECT_EQ(kept.launched, 1);

    // A second launch on the same folder: the win's gems come on top of the kept ones, and
    // nothing resets as a first launch would.
    Launch("second.log", false);
    ASSERT_EQ(WaitForExit(), 0) << ReadFile(dir_ / "second.log");
    const Progress after = ReadProgress(Save());
    EXPECT_EQ(after.coins, kept.coins + (kept.coins - 5)) << "the second win's reward added to the kept gems";
    EXPECT_EQ(after.stars, 3);
    EXPECT_GE(after.score, kept.score);
    EXPECT_EQ(after.openLevel, 2);
}

}  // namespace
