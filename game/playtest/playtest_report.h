#pragma once
// Sums playtest runs up per level: win rate, star shares, score percentiles, moves, speed.
#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "game/playtest/playtest_session.h"

namespace game {

// A run as a worker process sends it to the parent, with the CPU seconds it took.
struct TimedRun {
    PlaytestRun run;
    double seconds = 0;
};

std::string EncodeRun(const TimedRun& r);
// False (and `error` set) for a line that is not an encoded run.
bool DecodeRun(const std::string& line, TimedRun& r, std::string& error);

struct LevelSummary {
    int level = 0;
    int runs = 0;
    int loaded = 0;
    int wins = 0;
    int stuck = 0;
    int starCount[4] = {0, 0, 0, 0};  // runs ending with 0..3 stars
    int scoreP10 = 0, scoreP50 = 0, scoreP90 = 0;
    double movesMean = 0;
    double seconds = 0;  // CPU seconds of all runs
    long long moves = 0;
    double medianStars = 0;
    std::string error;  // the first load error
    double WinRate() const { return runs ? static_cast<double>(wins) / runs : 0; }
    double MovesPerSecond() const { return seconds > 0 ? static_cast<double>(moves) / seconds : 0; }
};

// Sums runs up as they come back: a playtest holds a tally per level (counts and a histogram of
// the scores), never the runs themselves, so its memory does not grow with the number of runs.
class PlaytestTally {
public:
    // `order` is the run's place in the playtest: the error kept is the first in that order,
    // whichever order the workers send their runs back in.
    void Add(const TimedRun& t, size_t order);
    // One summary per level that has runs, in level order.
    std::vector<LevelSummary> Summaries() const;

private:
    struct Level {
        LevelSummary sums;
        std::map<int, int> scores;  // score -> loaded runs that ended with it
        size_t errorOrder = 0;
    };
    std::map<int, Level> levels_;
};

// One summary per level that has runs, in level order.
std::vector<LevelSummary> Summarise(const std::vector<TimedRun>& runs);
// "level 12: runs 50 win 64% stars 0:36% 1:30% 2:22% 3:12% score p10 800 p50 1450 p90 2100 moves 18.2 moves/s 5400"
std::string FormatSummary(const LevelSummary& s);
void WriteCsv(const std::vector<LevelSummary>& levels, std::ostream& out);

}  // namespace game
