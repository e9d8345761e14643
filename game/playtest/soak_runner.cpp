/*
 * Plays the game headless from one seed, with a monkey giving input before a frame and the
 * invariant checker judging the result, until a rule breaks or the frames run out. RunSoak works
 * on the process-wide engine, clock, log and level values, so it sets them up at the start and
 * shuts the engine down and restores the clock at the end. Shrink replays a failing run with fewer
 * and fewer actions while the same rule still breaks. SkipList and ScenarioFile then turn the
 * outcome into text for a replay.
 */
#include "game/playtest/soak_runner.h"
#include "game/board/board_dump.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <set>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/time/time.h"
#include "engine/time/wall_clock.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/soak_invariants.h"
#include "game/profile/init_script.h"
#include "game/scenes/scene_parts.h"

namespace game::soak {

namespace {

// Folds a value into the running hash. The old hash takes part in the sum, so the order of the
// values matters as well as the values themselves.
uint64_t Mix(uint64_t h, int64_t v) {
    h ^= static_cast<uint64_t>(v) + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

// A violation's rule without its numbers, so a shrunk run counts as the same fault.
std::string RuleOf(const std::string& violation) {
    std::string rule;
    // The text "lives -1 outside 0..5" loses its digits, signs and dots, so it matches the same
    // rule broken with -2 or a different cap.
    for (char c : violation) {
        if ((c < '0' || c > '9') && c != '-' && c != '.') rule += c;
    }
    return rule;
}

void ResetProcessState() {
    // What a fresh process starts with: the class-wide values the scenes do not set.
    LevelManager::Score = 0;
    LevelManager::PreviousLevel = 0;
    LevelManager::fromLevelComplete = false;
    LevelManager::DragBlocked = false;
}

// Follows the board of the level in play: its pieces before the first swap at rest, and the swaps.
class BoardRecorder {
public:
    // Starts a new record when the level differs, when there is no snapshot yet or when a new run
    // of the level has begun; otherwise it adds the swap to the current one.
    void OnSwap(const Action& action, int64_t frame, BoardRecord& record) {
        LevelManager* lm = LevelManager::THIS;
        if (lm == nullptr || action.skipped) return;
        if (record.level != lm->currentLevel || record.snapshotFrame < 0 || levelRun_ != runsSeen_) {
            // With the board still moving there is nothing steady to store, so this swap is left
            // out and the next one tries again.
            if (!BoardSettled()) return;
            record = BoardRecord{};
            record.level = lm->currentLevel;
            // A level text that can't be loaded is stored as empty, and ScenarioFile then writes
            // no board.
            record.levelText = engine::Resources::LoadText(LevelResourcePath(lm->currentLevel)).value_or("");
            for (int row = 0; row < lm->maxRows; ++row) {
                std::string line;
                for (int col = 0; col < lm->maxCols; ++col) line += (col ? " " : "") + PieceToken(lm->board, col, row);
                record.pieceRows.push_back(line);
            }
            record.snapshotFrame = frame;
            levelRun_ = runsSeen_;
        }
        record.moves.push_back({frame, action.col, action.row, action.direction});
    }
    // A new level run began (PrepareGame): the next swap takes a new snapshot.
    void OnLevelStart() { ++runsSeen_; }

private:
    int runsSeen_ = 0;
    // Starts different from runsSeen_, so the first swap takes a snapshot even if no level start
    // was seen.
    int levelRun_ = -1;
};

}  // namespace

SoakReport RunSoak(const SoakOptions& options) {
    SoakReport report;
    engine::Log::SetEcho(options.echoLog);
    engine::Log::Clear();
    engine::Resources::SetRoot(options.assetsRoot);
    engine::Resources::SetReader(nullptr);

    engine::HeadlessPlatform platform;
    Monkey monkey(options.seed, platform);
    int64_t frame = 0;
    const double clockBase = engine::WallClock::LocalSeconds(2026, 3, 14, 9, 30);
    // The clock reads frame and monkey by reference: it moves on by a sixtieth of a second per
    // frame plus the monkey's jumps, and does not depend on real time. Both are locals, so this
    // source must not outlive the function.
    engine::WallClock::SetSource([&] { return clockBase + static_cast<double>(frame) / 60.0 + monkey.clockOffset(); });

    engine::Engine& eng = engine::Engine::Get();
    ResetProcessState();
    eng.Init(platform, options.seed);
    eng.Store().OpenInMemory();
    RegisterGameScenes();
    eng.LoadScene("main");

    InvariantChecker checker(options.lockLimitSeconds);
    BoardRecorder recorder;
    std::string scene = eng.ActiveSceneName();
    GameState lastState = GameState::Map;
    bool haveState = false;
    uint64_t digest = 1469598103934665603ull;

    for (frame = 0; frame < options.frames; ++frame) {
        if (const Action* action = monkey.BeforeFrame(frame, options.skip)) {
            report.actions.push_back(*action);
            // The swap's own events have not reached the game yet, so the snapshot shows the board
            // before the move.
            if (action->kind == ActionKind::Swap) recorder.OnSwap(*action, frame, report.board);
        }
        const double before = engine::Time::time();
        std::string broken;
        // An exception becomes a violation like a broken rule, so it stops the run and is reported
        // the same way. The checker is not asked about a frame that threw.
        try {
            eng.RunFrame();
        } catch (const std::exception& e) {
            broken = fmt::format("the frame threw: {}", e.what());
        }
        if (broken.empty()) broken = checker.Check(engine::Time::time() - before);

        if (eng.ActiveSceneName() != scene) {
            scene = eng.ActiveSceneName();
            ++report.sceneLoads;
            // A reloaded level can begin in the state the last one ended in. Forgetting the old
            // state makes the first one seen in the new scene count as a change, so starts, wins
            // and losses are not missed.
            haveState = false;
        }
        if (const LevelManager* lm = LevelManager::THIS) {
            const GameState st = lm->gameStatus();
            if (!haveState || st != lastState) {
                if (st == GameState::PrepareGame) {
                    ++report.levelsStarted;
                    recorder.OnLevelStart();
                }
                if (st == GameState::Win) ++report.wins;
                if (st == GameState::GameOver) ++report.losses;
            }
            lastState = st;
            haveState = true;
            // State, score and limit go in while a level exists, lives and coins after each frame.
            // Two runs that part ways in these values end with different digests, barring a hash
            // collision.
            digest = Mix(Mix(Mix(digest, static_cast<int>(st)), LevelManager::Score), lm->Limit);
        }
        digest = Mix(Mix(digest, InitScript::Lifes), InitScript::Coins);
        if (options.afterFrame) options.afterFrame(frame, report);
        if (broken.empty()) broken = checker.Check(0);  // what the hook did counts too

        if (!broken.empty()) {
            report.violated = true;
            report.violationFrame = frame;
            report.violation = broken;
            // The break skips the loop's own increment. A violation in frame 500 must give 501
            // frames run.
            ++frame;
            break;
        }
        if (eng.QuitRequested()) {
            // The player left the game; they start it again, with the same store.
            ++report.relaunches;
            ResetProcessState();
            // The engine gets the seed plus the number of relaunches, so the first restart runs
            // with seed + 1. The monkey is not restarted and goes on with its own stream.
            eng.Init(platform, options.seed + static_cast<uint64_t>(report.relaunches));
            RegisterGameScenes();
            eng.LoadScene("main");
            scene = eng.ActiveSceneName();
            haveState = false;
            checker.Reset();
        }
    }
    report.framesRun = frame;
    report.countByKind = monkey.countByKind();
    report.longestLock = checker.longestLock();
    report.digest = digest;
    eng.Shutdown();
    // Drops the clock source set above before the locals it refers to go away.
    engine::WallClock::UseSystemClock();
    return report;
}

ShrinkResult Shrink(const SoakOptions& options, const SoakReport& failing, double maxSeconds) {
    ShrinkResult result;
    result.report = failing;
    std::vector<int64_t> kept;
    for (const Action& a : failing.actions) {
        // Actions the failing run had already skipped stay out of the search.
        if (!a.skipped) kept.push_back(a.index);
    }
    const std::string rule = RuleOf(failing.violation);
    const auto start = std::chrono::steady_clock::now();
    // Time is checked between replays, so one that has begun may run past maxSeconds.
    auto timeLeft = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() < maxSeconds;
    };
    // Replays with only `trial` played; the run may break the rule at any frame up to a margin
    // past the original failure.
    auto stillFails = [&](const std::vector<int64_t>& trial, SoakReport& out) {
        std::set<int64_t> play(trial.begin(), trial.end());
        SoakOptions replay = options;
        // Leaving actions out can delay the fault. A failure in frame 500 is given 1101 frames to
        // come back.
        replay.frames = failing.violationFrame + 1 + 600;
        // An action whose number is not in the set is skipped, including those that start after
        // the original run had ended.
        replay.skip = [play](int64_t index) { return play.count(index) == 0; };
        out = RunSoakInChild(replay);
        ++result.replays;
        return out.violated && RuleOf(out.violation) == rule;
    };
    // Delta debugging over the played actions: drop chunks while the fault stays.
    size_t chunks = 2;
    while (kept.size() > 1 && timeLeft()) {
        // Rounded up, so the last chunk may be shorter: 10 actions in 4 chunks give 3, 3, 3 and 1.
        const size_t size = (kept.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t begin = 0; begin < kept.size() && timeLeft(); begin += size) {
            // The trial is what lies before the chunk joined to what lies after it; the min keeps
            // a short last chunk inside the list.
            std::vector<int64_t> trial(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(begin));
            trial.insert(trial.end(), kept.begin() + static_cast<std::ptrdiff_t>(std::min(kept.size(), begin + size)),
                         kept.end());
            SoakReport out;
            if (stillFails(trial, out)) {
                // The kept list and its report change together, so the result describes a run that
                // really failed. The scan then begins again on the shorter list with one chunk
                // fewer, but at least two.
                kept = std::move(trial);
                result.report = std::move(out);
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (size <= 1) break;
            // Finer chunks follow when none could be dropped. For 10 actions the sizes go 5, 3, 2
            // and 1; after a fruitless pass at size 1 the search ends.
            chunks = std::min(kept.size(), chunks * 2);
        }
    }
    // The loop stops at one action, so the empty list is tried separately: the fault may come
    // without any input.
    if (kept.size() == 1 && timeLeft()) {
        SoakReport out;
        if (stillFails({}, out)) {
            kept.clear();
            result.report = std::move(out);
        }
    }
    result.kept = kept;
    return result;
}

// Writes the numbers below actionCount that are not kept as inclusive ranges. Keeping 2 and 5 of 8
// actions gives "0-1,3-4,6-7"; with nothing to skip the text is empty.
std::string SkipList(const std::vector<int64_t>& kept, int64_t actionCount) {
    std::set<int64_t> play(kept.begin(), kept.end());
    std::string out;
    int64_t k = 0;
    while (k < actionCount) {
        if (play.count(k)) {
            ++k;
            continue;
        }
        int64_t end = k;
        while (end + 1 < actionCount && !play.count(end + 1)) ++end;
        if (!out.empty()) out += ",";
        out += end == k ? fmt::format("{}", k) : fmt::format("{}-{}", k, end);
        k = end + 1;
    }
    return out;
}

// Reads the form SkipList writes; an empty text is valid and adds nothing. On false, ranges may
// already hold the parts read before the bad one, so the caller should not use it.
bool ParseSkipList(const std::string& text, std::vector<std::pair<int64_t, int64_t>>& ranges) {
    size_t at = 0;
    while (at < text.size()) {
        size_t comma = text.find(',', at);
        std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? text.size() : comma + 1;
        size_t dash = part.find('-');
        try {
            size_t used = 0;
            int64_t a = std::stoll(part.substr(0, dash), &used);
            // stoll stops quietly at the first character that is no digit, so the length it used
            // is compared: "3x" is refused. An empty part or a number too large throws and ends in
            // the catch.
            if (used != (dash == std::string::npos ? part.size() : dash) || a < 0) return false;
            int64_t b = a;
            if (dash != std::string::npos) {
                std::string tail = part.substr(dash + 1);
                b = std::stoll(tail, &used);
                if (used != tail.size() || b < a) return false;
            }
            ranges.emplace_back(a, b);
        } catch (const std::exception&) {
            return false;
        }
    }
    return true;
}

std::string ScenarioFile(const SoakOptions& options, const SoakReport& report, const std::string& skipList) {
    std::string out;
    out += fmt::format("# Soak failure: {}\n", report.violation);
    out += fmt::format("# seed {}, frame {}. Replays exactly:\n", options.seed, report.violationFrame);
    // Frames are counted from 0, so reaching frame 500 takes 501 of them.
    out += fmt::format("#   orchardia-lab soak --seed {} --frames {}{}\n", options.seed, report.violationFrame + 1,
                       skipList.empty() ? "" : " --skip " + skipList);
    out += "# Actions played (frame: action):\n";
    for (const Action& a : report.actions) {
        if (!a.skipped) out += fmt::format("#   {}: {}\n", a.frame, a.what);
    }
    const BoardRecord& b = report.board;
    if (b.levelText.empty() || b.pieceRows.empty()) {
        out += "# No level was in play with the board at rest before the failure: no board to give.\n";
        return out;
    }
    out += fmt::format("# The board of level {} before its first swap, and the swaps the monkey made on it.\n",
                       b.level);
    out += fmt::format("SEED {}\nLEVEL\n{}", options.seed, b.levelText);
    // END has to start on its own line, whether or not the level text ends with a newline.
    if (!b.levelText.empty() && b.levelText.back() != '\n') out += "\n";
    out += "END\nPIECES\n";
    for (const std::string& row : b.pieceRows) out += row + "\n";
    out += "END\n";
    int64_t at = b.snapshotFrame;
    for (const BoardRecord::Move& m : b.moves) {
        // The first swap shares the snapshot's frame and gets no wait. A swap 90 frames after the
        // last one is preceded by 1.500 seconds.
        if (m.frame > at) out += fmt::format("WAIT {:.3f}\n", static_cast<double>(m.frame - at) / 60.0);
        out += fmt::format("SWAP {} {} {}\n", m.col, m.row, m.direction);
        at = m.frame;
    }
    if (report.violationFrame > at)
        out += fmt::format("WAIT {:.3f}\n", static_cast<double>(report.violationFrame - at) / 60.0);
    out += "PRINT\n";
    return out;
}

}  // namespace game::soak
