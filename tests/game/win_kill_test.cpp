// A phone may kill the game at any moment of a win: while the board settles, while the moves
// left fire, on the level-complete menu, on the walk to the next level. The real executable,
// headless, is killed with SIGKILL at random moments through a whole win; each time the store
// must reopen whole and hold either nothing of the win or all of it, as it was decided, or as
// the fired moves raised it. A kill after the win's log line keeps it; none before grants gems.
// ORCHARDIA_WIN_KILLS sets the number of kills (a few by default, to keep the suite quick).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <thread>

#include "engine/store/key_value_store.h"
#include "tests/support/game_process.h"

namespace fs = std::filesystem;

namespace {

// A collect goal of three pieces with six moves: the first hinted swap wins it, and the five
// moves left fire as stripes, which lifts the score past the second star.
std::string WinLevel(int collectColour) {
    return "MODE 1\nSIZE 7/7\nLIMIT 0/6\nCOLOR LIMIT 4\nSTARS 10/150/100000\nCOLLECT COUNT 3/0\nCOLLECT ITEMS " +
           std::to_string(collectColour + 1) +
           "/0\n"
           "00 10 10 10 10 10 00\n10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n"
           "10 10 10 10 10 10 10\n10 10 10 10 10 10 10\n00 10 10 10 10 10 00\n";
}

struct Result {
    int stars = 0, score = 0, coins = 0, lifes = 0;
    bool operator==(const Result&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Result& r) {
    return out << r.stars << " stars, score " << r.score << ", " << r.coins << " gems, " << r.lifes << " lives";
}

class WinKill : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) / ("orchardia_win_kill_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir_);
    }

    std::vector<std::string> Args(const fs::path& save, const fs::path& script) const {
        return {"--headless", "--data",   (dir_ / "data").string(), "--save", save.string(), "--seed", "1", "--level",
                "1",          "--script", script.string()};
    }

    // Runs the game to its end on a fresh save; the log.
    std::string RunToEnd(const std::string& name, const fs::path& script) {
        fs::remove_all(dir_ / name);
        GameProcess game;
        EXPECT_TRUE(game.Launch(Args(dir_ / name, script), dir_ / (name + ".log")));
        EXPECT_EQ(game.Wait(), 0) << game.Log();
        return game.Log();
    }

    Result Read(const fs::path& save) {
        engine::KeyValueStore store;
        EXPECT_TRUE(store.Open((save / "orchardia.db").string()));
        EXPECT_EQ(store.LastProblem(), "");
        return {store.GetInt("Level.001.StarsCount"), store.GetInt("Score1"), store.GetInt("Coins"),
                store.GetInt("Lifes")};
    }

    fs::path dir_;
};

TEST_F(WinKill, EveryKillKeepsAllOfTheWinOrNoneOfIt) {
    int kills = 6;
    if (const char* wanted = std::getenv("ORCHARDIA_WIN_KILLS")) kills = std::atoi(wanted);

    // The board's first hint for seed 1 picks the colour to collect and the swap that wins.
    MakeGameData(dir_ / "data", {{1, WinLevel(0)}});
    std::ofstream(dir_ / "look.script") << "at 6 key F12\n";
    const std::string look = RunToEnd("look", dir_ / "look.script");
    std::smatch hint;
    ASSERT_TRUE(
        std::regex_search(look, hint, std::regex(R"(hint: the piece at \((\d), (\d)\) of colour (\d) moves (\w+))")))
        << look;
    fs::remove(dir_ / "data" / "levels" / "1");
    std::ofstream(dir_ / "data" / "levels" / "1") << WinLevel(std::stoi(hint[3]));
    const int x = 80 + 93 * std::stoi(hint[1]), y = 455 + 93 * std::stoi(hint[2]);
    const std::map<std::string, std::pair<int, int>> steps = {
        {"left", {-1, 0}}, {"right", {1, 0}}, {"up", {0, -1}}, {"down", {0, 1}}};
    const auto [dx, dy] = steps.at(hint[4]);
    std::ofstream(dir_ / "win.script") << "at 6.00 down " << x << " " << y << "\n"
                                       << "at 6.05 move " << x + dx * 46 << " " << y + dy * 46 << "\n"
                                       << "at 6.10 move " << x + dx * 93 << " " << y + dy * 93 << "\n"
                                       << "at 6.15 up " << x + dx * 93 << " " << y + dy * 93 << "\n"
                                       << "at 30 tap 360 905\n"  // Next on the level-complete menu
                                       << "at 32 key F12\n";

    // A whole win, undisturbed: the result as decided and as the fired moves raised it, and
    // how long the stretch from the goal banner's close to the end takes.
    fs::remove_all(dir_ / "whole");
    GameProcess wholeRun;
    ASSERT_TRUE(wholeRun.Launch(Args(dir_ / "whole", dir_ / "win.script"), dir_ / "whole.log"));
    ASSERT_TRUE(wholeRun.WaitForLog("CloseMenu - PrePlay", std::chrono::seconds(20))) << wholeRun.Log();
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(wholeRun.Wait(), 0) << wholeRun.Log();
    const auto span = std::chrono::steady_clock::now() - started;
    const std::string whole = wholeRun.Log();
    std::smatch decided, final;
    const std::regex won(R"(Level 1 won: (\d) stars, score (\d+), (\d+) gems saved\.)");
    ASSERT_TRUE(std::regex_search(whole, decided, won)) << whole;
    const std::string afterDecided = decided.suffix();
    ASSERT_TRUE(std::regex_search(afterDecided, final, won)) << "no result after the fired moves:\n" << whole;
    ASSERT_NE(whole.find("CloseMenu - MenuComplete"), std::string::npos) << whole;
    const Result fresh{0, 0, 5, 5};
    const Result atDecision{std::stoi(decided[1]), std::stoi(decided[2]), 5 + std::stoi(decided[3]), 5};
    const Result atEnd{std::max(atDecision.stars, std::stoi(final[1])), std::max(atDecision.score, std::stoi(final[2])),
                       atDecision.coins + std::stoi(final[3]), 5};
    ASSERT_EQ(Read(dir_ / "whole"), atEnd);
    ASSERT_GT(atDecision.stars, 0);
    ASSERT_NE(atDecision, atEnd) << "the fired moves should raise the result, so both saves are tried";

    // Kills at random moments from the goal banner's close to the end of the walk.
    std::mt19937 random(19);
    std::map<std::string, int> byPhase, byResult;
    int killed = 0;
    for (int attempt = 0; killed < kills; ++attempt) {
        ASSERT_LT(attempt, kills * 4) << "the game keeps ending before its kill";
        SCOPED_TRACE("kill " + std::to_string(killed));
        const fs::path save = dir_ / "killed";
        fs::remove_all(save);
        fs::remove(dir_ / "killed.log");  // so that the wait below reads this run's log
        GameProcess game;
        ASSERT_TRUE(game.Launch(Args(save, dir_ / "win.script"), dir_ / "killed.log"));
        ASSERT_TRUE(game.WaitForLog("CloseMenu - PrePlay", std::chrono::seconds(20))) << game.Log();
        // The walk's map costs the most wall time; squaring spreads the kills over the phases.
        const double u = std::uniform_real_distribution<double>(0, 1)(random);
        std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::microseconds>(span * (u * u)));
        if (!game.Kill()) continue;  // it had ended: nothing was killed
        ++killed;
        const std::string log = game.Log();

        const size_t firstWin = log.find("Level 1 won:");
        const bool decidedLogged = firstWin != std::string::npos;
        const bool finalLogged = decidedLogged && log.find("Level 1 won:", firstWin + 1) != std::string::npos;
        const char* phase = log.find("CloseMenu - MenuComplete") != std::string::npos ? "walk to the next level"
                            : finalLogged                                             ? "level-complete menu"
                            : decidedLogged                                           ? "end-of-level bonus"
                                                                                      : "board settling";
        ++byPhase[phase];

        for (const fs::directory_entry& e : fs::directory_iterator(save))
            EXPECT_EQ(e.path().filename().string().find("damaged"), std::string::npos) << e.path();
        const Result kept = Read(save);
        if (kept == fresh) {
            ++byResult["nothing of the win"];
        } else if (kept == atDecision) {
            ++byResult["the win as decided"];
        } else if (kept == atEnd) {
            ++byResult["the win with its bonus"];
        } else {
            ADD_FAILURE() << "killed in the " << phase << ", the store holds a mix: " << kept;
        }
        if (finalLogged) {
            EXPECT_EQ(kept, atEnd) << "killed in the " << phase;
        } else if (decidedLogged) {
            EXPECT_TRUE(kept == atDecision || kept == atEnd) << "killed in the " << phase << ": " << kept;
        }
    }
    std::string figures;
    for (const auto& [phase, count] : byPhase)
        figures += "  killed in the " + phase + ": " + std::to_string(count) + "\n";
    for (const auto& [result, count] : byResult)
        figures += "  reopened with " + result + ": " + std::to_string(count) + "\n";
    std::printf("%d kills through a win (decided %s; with its bonus %s)\n%s", kills,
                ::testing::PrintToString(atDecision).c_str(), ::testing::PrintToString(atEnd).c_str(), figures.c_str());
}

}  // namespace
