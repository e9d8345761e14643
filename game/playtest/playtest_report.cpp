/*
 * Carries finished runs between processes as single lines of text and folds them into figures per
 * level. EncodeRun and DecodeRun must agree on the order of the fields. PlaytestTally::Add keeps
 * sums and a score histogram, from which Summaries works out percentiles and means; FormatSummary
 * and WriteCsv print what it returns.
 */
#include "game/playtest/playtest_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <sstream>

namespace game {

// Fields are parted by blanks, so an empty end state goes as "-" to hold its place. The error
// text, frame count and final board are not sent.
std::string EncodeRun(const TimedRun& t) {
    const PlaytestRun& r = t.run;
    return fmt::format("run {} {} {} {} {} {} {} {} {} {} {:.6f}", r.level, r.seed, int(r.loaded), int(r.won),
                       int(r.stuck), r.stars, r.score, r.moves, r.movesLeft, r.endState.empty() ? "-" : r.endState,
                       t.seconds);
}

bool DecodeRun(const std::string& line, TimedRun& t, std::string& error) {
    std::istringstream in(line);
    std::string tag;
    int loaded = 0, won = 0, stuck = 0;
    PlaytestRun& r = t.run;
    in >> tag >> r.level >> r.seed >> loaded >> won >> stuck >> r.stars >> r.score >> r.moves >> r.movesLeft >>
        r.endState >> t.seconds;
    if (tag != "run" || in.fail()) {
        error = "a worker sent '" + line + "'";
        return false;
    }
    r.loaded = loaded != 0;
    r.won = won != 0;
    r.stuck = stuck != 0;
    // The error text is not on the line, so it is made again from the end state.
    if (!r.loaded) r.error = "the level did not reach Playing (state " + r.endState + ")";
    return true;
}

namespace {

// Nearest rank over a histogram of `n` values.
template <typename Counts>
int Percentile(const Counts& counts, int n, int p) {
    if (n <= 0) return 0;
    // Rounds the rank up: for 7 values and p = 50, (350 + 99) / 100 gives 4, the fourth smallest.
    // The walk below needs `counts` in ascending order of value, as a std::map gives it.
    const int rank = std::clamp((p * n + 99) / 100, 1, n);
    int seen = 0;
    for (const auto& [value, count] : counts) {
        seen += count;
        if (seen >= rank) return value;
    }
    return 0;
}

}  // namespace

void PlaytestTally::Add(const TimedRun& t, size_t order) {
    const PlaytestRun& r = t.run;
    Level& level = levels_[r.level];
    LevelSummary& s = level.sums;
    s.level = r.level;
    ++s.runs;
    s.seconds += t.seconds;
    if (!r.loaded) {
        if (s.error.empty() || order < level.errorOrder) {
            s.error = r.error;
            level.errorOrder = order;
        }
        // A run that did not load counts towards runs and seconds only, so percentiles and means
        // rest on loaded runs.
        return;
    }
    ++s.loaded;
    s.wins += r.won;
    s.stuck += r.stuck;
    // A lost run goes under 0 stars, however many it had earned.
    s.starCount[r.won ? std::clamp(r.stars, 0, 3) : 0] += 1;
    level.scores[r.score] += 1;
    s.moves += r.moves;
}

std::vector<LevelSummary> PlaytestTally::Summaries() const {
    std::vector<LevelSummary> out;
    for (const auto& [number, level] : levels_) {
        // Works on a copy, so the tally can take more runs afterwards.
        LevelSummary s = level.sums;
        s.scoreP10 = Percentile(level.scores, s.loaded, 10);
        s.scoreP50 = Percentile(level.scores, s.loaded, 50);
        s.scoreP90 = Percentile(level.scores, s.loaded, 90);
        std::map<int, int> stars;
        for (int k = 0; k < 4; ++k) stars[k] = s.starCount[k];
        s.medianStars = Percentile(stars, s.loaded, 50);
        s.movesMean = s.loaded ? static_cast<double>(s.moves) / s.loaded : 0;
        out.push_back(s);
    }
    return out;
}

std::vector<LevelSummary> Summarise(const std::vector<TimedRun>& runs) {
    PlaytestTally tally;
    for (size_t i = 0; i < runs.size(); ++i) tally.Add(runs[i], i);
    return tally.Summaries();
}

std::string FormatSummary(const LevelSummary& s) {
    // Adding half the divisor rounds to the nearest percent: 2 of 3 runs gives (200 + 1) / 3 = 67.
    auto pct = [&](int n) { return s.runs ? (100 * n + s.runs / 2) / s.runs : 0; };
    std::string line = fmt::format(
        "level {}: runs {} win {}% stars 0:{}% 1:{}% 2:{}% 3:{}% score p10 {} p50 {} p90 {} moves {:.1f} "
        "time {:.2f}s moves/s {:.0f}",
        s.level, s.runs, pct(s.wins), pct(s.starCount[0] + (s.runs - s.loaded)), pct(s.starCount[1]),
        pct(s.starCount[2]), pct(s.starCount[3]), s.scoreP10, s.scoreP50, s.scoreP90, s.movesMean, s.seconds,
        s.MovesPerSecond());
    if (s.stuck) line += fmt::format(" stuck {}", s.stuck);
    if (!s.error.empty()) line += " error: " + s.error;
    return line;
}

void WriteCsv(const std::vector<LevelSummary>& levels, std::ostream& out) {
    out << "level,runs,wins,win_rate,stars0,stars1,stars2,stars3,median_stars,score_p10,score_p50,score_p90,moves_mean,stuck,"
           "cpu_seconds,moves_per_second\n";
    for (const LevelSummary& s : levels) {
        // Runs that did not load are added to stars0, so the four star columns sum to `runs`.
        out << fmt::format("{},{},{},{:.3f},{},{},{},{},{},{},{},{},{:.2f},{},{:.3f},{:.0f}\n", s.level, s.runs, s.wins,
                           s.WinRate(), s.starCount[0] + (s.runs - s.loaded), s.starCount[1], s.starCount[2],
                           s.starCount[3], s.medianStars, s.scoreP10, s.scoreP50, s.scoreP90, s.movesMean, s.stuck,
                           s.seconds, s.MovesPerSecond());
    }
}

}  // namespace game
