/*
 * Plays a scenario script on the real game scene without a window and turns its checks into a
 * result code. The script's level text is served in place of a level file, the scene is driven
 * until that level is Playing, and the given pieces are laid. The commands then run in order
 * against the live board: inputs advance the engine by frames, and expectations read the state
 * those frames left. The engine, log, resources and sound histories are shared by the whole
 * process, so scenarios must run one after another.
 */
#include "game/playtest/scenario_runner.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "game/board/board_dump.h"
#include "game/board/board_sounds.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"
#include "game/playtest/scenario_touches.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_parts.h"

namespace game {

namespace {

// The level whose file the script's text replaces; OpenLevel must select the same number, or the
// scene would load a level from disk.
constexpr int kScenarioLevel = 1;
constexpr double kSettleLimitSeconds = 120;

// Any operator other than "=" and ">=" is taken as "at most", so a new one needs its own line
// here.
bool Compare(long long found, const std::string& op, long long want) {
    if (op == "=") return found == want;
    if (op == ">=") return found >= want;
    return found <= want;
}

// With no '/' in the name, find gives npos and substr returns the whole name; "pop/2" gives "pop".
std::string BaseSoundName(const std::string& clip) { return clip.substr(0, clip.find('/')); }

}  // namespace

// Setup problems go to `err` and end the run as malformed. Failed checks go to `out` and are
// counted, so one run shows them all. A board that does not settle ends the run at once, whatever
// was counted before.
int RunScenario(const ScenarioScript& script, const std::string& assetsRoot, std::ostream& out, std::ostream& err,
                const ScenarioScreenshotter& screenshotter, const std::string& screenshotPath) {
    if (!script.Ok()) {
        for (auto& e : script.errors) err << e << "\n";
        return kScenarioMalformed;
    }
    engine::Log::SetEcho(script.echoLog);
    engine::Log::Clear();
    const std::string levelPath = engine::Resources::PathOf(LevelResourcePath(kScenarioLevel));
    engine::Resources::SetRoot(assetsRoot);
    // Worked out after SetRoot, because the reader below compares whole paths.
    const std::string overridden = engine::Resources::PathOf(LevelResourcePath(kScenarioLevel));
    const std::string levelText = script.levelText;
    // Serves the script's level for one path, reports that path with ".txt" added as missing so
    // that a file of that name is not picked up, and reads the rest from disk. It captures copies
    // of both strings, so it does not depend on locals that go out of scope.
    engine::Resources::SetReader([overridden, levelText](const std::string& path, size_t cap) {
        if (path == overridden) return engine::LoadedFile::Of(levelText);
        if (path == overridden + ".txt") return engine::LoadedFile::Missing();
        return engine::ReadFileFromDisk(path, cap);
    });
    (void)levelPath;
    engine::HeadlessPlatform platform("", screenshotter);
    engine::Engine& eng = engine::Engine::Get();
    eng.Init(platform, script.seed);
    eng.Store().OpenInMemory();
    // Stock goes in after the in-memory store is opened and before the scene loads, so that
    // whatever reads it at start-up finds the scenario's counts.
    for (auto& [name, count] : script.stock) eng.Store().SetInt(name, count);
    // A fresh game, as a run of its own would be: no score, and its first level starts from the
    // scenario's seed.
    ResetGameStatics();
    RegisterGameScenes();
    eng.LoadScene("game");
    eng.RunFrame();
    LevelManager* lmp = LevelManager::THIS;
    if (lmp == nullptr) {
        err << script.fileName << ": the game scene has no level manager\n";
        return kScenarioMalformed;
    }
    LevelManager& lm = *lmp;
    // Set before the level is prepared, so it already holds when play starts.
    lm.board.refillDisabled = script.refillOff;
    eng.Store().SetInt("OpenLevel", kScenarioLevel);
    lm.SetGameStatus(GameState::PrepareGame);
    if (!eng.RunUntil([&] { return lm.gameStatus() == GameState::Playing; }, 15)) {
        err << fmt::format("{}:{}: the level never reached Playing (state {})\n", script.fileName, script.levelLine,
                           GameStateName(lm.gameStatus()));
        eng.Shutdown();
        return kScenarioMalformed;
    }
    // The pieces are set at once, before the first hint search looks at the board.
    if (script.hasPieces) {
        // The pieces must cover the level's board exactly: one row of tokens per board row and one
        // token per column.
        if (static_cast<int>(script.pieces.size()) != lm.maxRows) {
            err << fmt::format("{}:{}: PIECES has {} rows, the level {}\n", script.fileName, script.piecesLine,
                               script.pieces.size(), lm.maxRows);
            eng.Shutdown();
            return kScenarioMalformed;
        }
        for (int row = 0; row < lm.maxRows; ++row) {
            const auto& tokens = script.pieces[static_cast<size_t>(row)];
            if (static_cast<int>(tokens.size()) != lm.maxCols) {
                err << fmt::format("{}:{}: PIECES row {} has {} tokens, the level {} columns\n", script.fileName,
                                   script.piecesLine + 1 + row, row, tokens.size(), lm.maxCols);
                eng.Shutdown();
                return kScenarioMalformed;
            }
            for (int col = 0; col < lm.maxCols; ++col)
                SetPieceFromToken(lm.board, col, row, tokens[static_cast<size_t>(col)]);
        }
        // Shown once, after every cell is set, and given a frame before the first command.
        lm.board.ShowRulesBoard();
        eng.RunFrame();
    }
    int failures = 0;
    size_t soundMark = 0, clipMark = 0;
    // Drops the sounds of the level's start, so that a check for a played sound cannot be met by
    // them.
    ClearPlayedSounds();
    engine::AudioSource::ClearHistory();
    // Marks the ends of both sound histories. A "played" check looks only past these marks, so
    // after a swap and then a settle it hears the settle's sounds, not those of the swap's own
    // frame. Print and Expect leave the marks alone.
    auto beginAction = [&] {
        soundMark = PlayedSounds().size();
        clipMark = engine::AudioSource::History().size();
    };
    auto fail = [&](int line, const std::string& what) {
        out << fmt::format("{}:{}: {}\n", script.fileName, line, what);
        ++failures;
    };
    for (const ScenarioCommand& c : script.commands) {
        const auto& a = c.args;
        switch (c.kind) {
            case ScenarioCommand::Kind::Swap: {
                beginAction();
                int col = std::stoi(a[0]), row = std::stoi(a[1]);
                // Columns grow to the right and rows downwards, so UP is (0, -1).
                int dc = a[2] == "LEFT" ? -1 : (a[2] == "RIGHT" ? 1 : 0);
                int dr = a[2] == "UP" ? -1 : (a[2] == "DOWN" ? 1 : 0);
                std::string why;
                bool done = ScenarioSwap(col, row, dc, dr, why);
                // A refused swap is logged and does not fail the scenario, unlike a refused tap or
                // boost; a script can check for it with a log expectation.
                if (!done) engine::Log::Info("scenario: swap at ({}, {}) refused: {}", col, row, why);
                eng.RunFrame();
                break;
            }
            case ScenarioCommand::Kind::Tap: {
                beginAction();
                std::string why;
                if (!ScenarioTap(std::stoi(a[0]), std::stoi(a[1]), why)) fail(c.line, "TAP: " + why);
                eng.RunFrame();
                break;
            }
            case ScenarioCommand::Kind::Boost: {
                beginAction();
                std::string why;
                if (!ScenarioBoost(a[0], why)) fail(c.line, "BOOST " + a[0] + ": " + why);
                eng.RunFrame();
                break;
            }
            case ScenarioCommand::Kind::Wait:
                // Seconds become frames at 60 a second: 0.01 gives 0.6 + 0.5 = 1.1, so one frame.
                // A wait of 0 runs none but still moves the sound marks.
                beginAction();
                // The reader allows 0 to 86400 seconds: adding a half rounds.
                eng.RunFrames(static_cast<int>(std::stod(a[0]) * 60 + 0.5));  // NOLINT(bugprone-incorrect-roundings)
                break;
            case ScenarioCommand::Kind::Settle:
                beginAction();
                // Runs a frame first, so that a board still at rest from before is not taken for
                // settled ahead of what the last command started.
                eng.RunFrame();
                if (!eng.RunUntil([] { return BoardSettled(); }, kSettleLimitSeconds)) {
                    // Later checks would read a board still in motion, so the script stops here,
                    // with the report showing where it hung.
                    out << fmt::format("{}:{}: did not settle\n", script.fileName, c.line);
                    out << ScenarioReport();
                    eng.Shutdown();
                    return kScenarioUnsettled;
                }
                break;
            case ScenarioCommand::Kind::Print: out << ScenarioReport(); break;
            case ScenarioCommand::Kind::Expect: {
                const std::string& what = a[0];
                if (what == "state") {
                    std::string found = GameStateName(lm.gameStatus());
                    if (found != a[1]) fail(c.line, fmt::format("expected state {}, found {}", a[1], found));
                } else if (what == "score" || what == "limit" || what == "stars" || what == "moves" ||
                           what == "blocks") {
                    // The last arm stands for "blocks" without testing for it: a name added to the
                    // condition above but not here would be compared with TargetBlocks.
                    long long found = what == "score"   ? LevelManager::Score
                                      : what == "limit" ? lm.Limit
                                      : what == "stars" ? lm.stars
                                      : what == "moves" ? lm.moveID
                                                        : lm.TargetBlocks;
                    if (!Compare(found, a[1], std::stoll(a[2]))) {
                        fail(c.line, fmt::format("expected {} {} {}, found {}", what, a[1], a[2], found));
                    }
                } else if (what == "collect") {
                    if (lm.ingrCountTarget[0] != std::stoi(a[1]) || lm.ingrCountTarget[1] != std::stoi(a[2])) {
                        fail(c.line, fmt::format("expected collect {} {}, found {} {}", a[1], a[2],
                                                 lm.ingrCountTarget[0], lm.ingrCountTarget[1]));
                    }
                } else if (what == "piece" || what == "cell") {
                    int col = std::stoi(a[1]), row = std::stoi(a[2]);
                    // Tokens are compared as text, so the script must spell them just as the board
                    // dump does.
                    std::string found = what == "piece" ? PieceToken(lm.board, col, row)
                                                        : CellToken(lm.board, col, row);
                    if (found != a[3])
                        fail(c.line, fmt::format("expected {} {} {} {}, found {}", what, col, row, a[3], found));
                } else if (what == "count") {
                    int n = 0;
                    for (int row = 0; row < lm.maxRows; ++row) {
                        // Each comparison adds 0 or 1, so n is the number of cells on the whole
                        // board whose token matches.
                        for (int col = 0; col < lm.maxCols; ++col) n += PieceToken(lm.board, col, row) == a[1];
                    }
                    if (n != std::stoi(a[2]))
                        fail(c.line, fmt::format("expected count {} {}, found {}", a[1], a[2], n));
                } else if (what == "stock") {
                    int found = eng.Store().GetInt(a[1]);
                    if (found != std::stoi(a[2]))
                        fail(c.line, fmt::format("expected stock {} {}, found {}", a[1], a[2], found));
                } else if (what == "played") {
                    bool played = false;
                    const auto& sounds = PlayedSounds();
                    // A sound counts if either history has it since the last action: by its exact
                    // name among the board's sounds, or by the part before '/' among the audio
                    // clips.
                    for (size_t k = soundMark; k < sounds.size(); ++k) played = played || sounds[k] == a[1];
                    const auto& clips = engine::AudioSource::History();
                    for (size_t k = clipMark; k < clips.size(); ++k)
                        played = played || BaseSoundName(clips[k].name) == a[1];
                    if (!played) fail(c.line, fmt::format("expected the sound {} to have played, it did not", a[1]));
                } else if (what == "log") {
                    // Searches the log since the start of the run, not since the last action. It
                    // takes the rest of the line as it stands, so the text may hold blanks.
                    if (!engine::Log::Contains(c.rest))
                        fail(c.line, fmt::format("expected a log line containing '{}'", c.rest));
                }
                break;
            }
        }
    }
    out << ScenarioReport();
    // Must come before Shutdown, as the draw list is collected from the live scene. A screenshot
    // that cannot be written is reported but leaves the result as it is.
    if (screenshotter && !screenshotPath.empty()) {
        if (!platform.SaveScreenshot(eng.CollectDrawList(), screenshotPath)) {
            err << script.fileName << ": the screenshot " << screenshotPath << " could not be written\n";
        }
    }
    eng.Shutdown();
    engine::Resources::SetReader(nullptr);
    return failures > 0 ? kScenarioFailed : kScenarioPassed;
}

}  // namespace game
