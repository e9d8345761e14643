/*
 * Plays a scripted scenario on the rules core without a scene and writes what it finds.
 * RunScenarioOnCore starts the level, lets the playback pass the core's events to a shown board
 * frame by frame, sets the script's pieces and then carries out its commands in order. Swaps, taps
 * and boosts change the core, while the checks and reports read the shown board for nearly
 * everything. A change is therefore seen only once enough frames have passed, which is why
 * commands spend frames and scripts settle before they check.
 */
#include "game/playtest/core_scenario.h"

#include <fmt/format.h>

#include <ostream>
#include <string>

#include "game/board/board_dump_format.h"
#include "game/core/level_reader.h"
#include "game/rules/rules_core.h"
#include "game/rules/rules_playback.h"
#include "game/rules/rules_shown_board.h"

namespace game {

namespace {

// Squares that can hold a piece. The others print as "#" in the piece grid and are skipped when
// the script sets pieces.
bool PieceCell(SquareTypes t) {
    return t != SquareTypes::NONE && t != SquareTypes::SOLIDBLOCK && t != SquareTypes::UNDESTROYABLE &&
           t != SquareTypes::THRIVING;
}

// "#" for a square off the board or unable to hold a piece, "." for an empty one, otherwise the
// piece's token. The range test comes first, so an expectation may name a square outside the
// board.
template <class BoardLike>
std::string PieceToken(const BoardLike& core, int col, int row) {
    if (col < 0 || row < 0 || col >= core.Cols() || row >= core.Rows() || !PieceCell(core.Cell(col, row).type))
        return "#";
    const RulesPiece& p = core.Piece(col, row);
    return p.id == 0 ? "." : PieceTokenOf(p.type, p.color);
}

// Unlike PieceToken, this gives solid, undestroyable and thriving squares their own tokens; only
// missing squares and those off the board are "#".
template <class BoardLike>
std::string CellToken(const BoardLike& core, int col, int row) {
    if (col < 0 || row < 0 || col >= core.Cols() || row >= core.Rows() || core.Cell(col, row).type == SquareTypes::NONE)
        return "#";
    const RulesCell& c = core.Cell(col, row);
    return CellTokenOf(c.type, c.layers);
}

// An unknown operator compares as false, so the expectation using it fails.
bool Compare(long long found, const std::string& op, long long want) {
    if (op == "=") return found == want;
    if (op == "<") return found < want;
    if (op == ">") return found > want;
    if (op == "<=") return found <= want;
    if (op == ">=") return found >= want;
    return false;
}

// The frames a scenario's touches take in the game's scene (scenario_touches.cpp): a swap is a
// touch down, the drag that makes the swap, the touch up and the runner's frame; a tap acts on
// its touch down; a button acts when it is released.
constexpr int kSwapFramesBefore = 1, kSwapFramesAfter = 3;
constexpr int kTapFramesAfter = 3;
constexpr int kButtonFramesBefore = 1, kButtonFramesAfter = 2;
constexpr double kFrame = 1.0 / 60.0;
// Played time, not real time: about 7200 frames of 1/60 second.
constexpr double kSettleLimitSeconds = 120;

// The rules and what the player has been shown of them, frame by frame, as in the scene.
struct ShownRun {
    // Commands act on this directly; the shown board follows only as the playback hands over
    // events.
    RulesCore core;
    RulesPlayback playback;
    RulesShownBoard shown;

    // Asks the shown board, not the core, which may already have won or lost while the player
    // still sees play going on.
    bool InPlay() const { return shown.State() == RulesState::Playing; }
    // InPlay is asked again for each frame, because an event shown in one frame can end play for
    // the next.
    void Frames(int n) {
        for (int k = 0; k < n; ++k)
            playback.Advance(core, kFrame, InPlay(), [this](const RulesEvent& e) { shown.Show(e); });
    }
    // As the scene's SETTLE: until the board has shown everything and rests in play, or play
    // has stopped.
    bool Settle() {
        // One frame passes even when the board already rests, before the first check.
        Frames(1);
        for (double t = 0; t < kSettleLimitSeconds; t += kFrame) {
            const RulesState st = shown.State();
            // RegenLevel counts as still moving. Any other state outside play ends the wait as a
            // success, with no need for the playback to catch up.
            if (st != RulesState::Playing && st != RulesState::RegenLevel) return true;
            if (st == RulesState::Playing && playback.CaughtUp(core)) return true;
            Frames(1);
        }
        return false;
    }
    // Input is taken while the board rests in play.
    bool TakesInput() const { return InPlay() && playback.CaughtUp(core); }
};

}  // namespace

// The move count is an argument because the callers take it from the core; the other values come
// from the shown board.
std::string CoreScenarioReport(const RulesShownBoard& core, int moves) {
    std::string r = fmt::format("state {}\nscore {}\nlimit {}\nstars {}\nmoves {}\nblocks {}\ncollect {} {}\n",
                                RulesStateName(core.State()), core.Score(), core.Limit(), core.Stars(), moves,
                                core.TargetBlocks(), core.CollectLeft()[0], core.CollectLeft()[1]);
    // Builds one text line per board row, with a space between tokens; the function passed in
    // decides whether cells or pieces are written.
    auto rows = [&](auto token) {
        std::string out;
        for (int row = 0; row < core.Rows(); ++row) {
            for (int col = 0; col < core.Cols(); ++col)
                out += token(core, col, row) + (col + 1 < core.Cols() ? " " : "\n");
        }
        return out;
    };
    return r + "cells\n" + rows(CellToken<RulesShownBoard>) + "pieces\n" + rows(PieceToken<RulesShownBoard>);
}

// Command arguments are indexed and converted as they stand, so each command must carry the number
// and format of arguments its kind needs. A malformed script or level, or a board that does not
// settle, ends the run early; failed expectations do not.
int RunScenarioOnCore(const ScenarioScript& script, std::ostream& out, bool report) {
    LevelFields fields;
    const LevelReadResult read = ReadLevelText(script.levelText, script.fileName, fields);
    ShownRun run;
    RulesCore& core = run.core;
    RulesConfig config;
    config.refill = !script.refillOff;
    std::string error;
    core.SetRecording(true);
    // The core starts only if the level text was read, so the message comes from the reader in one
    // case and from the core in the other.
    if (!read.Ok() || !core.Start(fields, config, script.seed, &error)) {
        out << script.fileName << ": " << (read.Ok() ? error : read.FormatAll()) << "\n";
        return kScenarioMalformed;
    }
    // The deal is shown, and play starts when the board's entry ends.
    run.shown.Take(core);
    run.playback.Begin(0);
    // The wait that follows is bounded, so a board that never comes to rest cannot hold the run
    // here.
    run.Frames(1);
    while (!run.TakesInput() && run.playback.Shown() < 30) run.Frames(1);
    // A name the script does not list has a stock of 0; its boost then does nothing but pass its
    // frames.
    auto stock = [&](const std::string& name) {
        for (const auto& [n, count] : script.stock) {
            if (n == name) return count;
        }
        return 0;
    };
    if (script.hasPieces) {
        // The grid must match the level's rows and columns exactly, so squares without a piece
        // need a token too.
        if (static_cast<int>(script.pieces.size()) != core.Rows()) return kScenarioMalformed;
        for (int row = 0; row < core.Rows(); ++row) {
            const auto& tokens = script.pieces[static_cast<size_t>(row)];
            if (static_cast<int>(tokens.size()) != core.Cols()) return kScenarioMalformed;
            for (int col = 0; col < core.Cols(); ++col) {
                const std::string& t = tokens[static_cast<size_t>(col)];
                // A "#" token leaves the square as dealt.
                if (!PieceCell(core.Cell(col, row).type) || t == "#") continue;
                // Removed before the token is read, so a token that PieceOfToken turns down leaves
                // the square empty.
                core.RemovePiece(col, row);
                ItemsTypes type = ItemsTypes::NONE;
                int color = 0;
                if (PieceOfToken(t, type, color)) core.PlacePiece(col, row, color, type);
            }
        }
        // The board set by hand is copied whole to the shown one, as after the deal, and the
        // playback is told before the next frame runs.
        run.shown.Take(core);
        run.playback.BoardSetByHand();
        run.Frames(1);
    }
    int failures = 0;
    std::string armed;  // a tap boost waiting for its tap
    // Failures are counted and the run goes on, so one run can list several.
    auto fail = [&](int line, const std::string& what) {
        out << fmt::format("{}:{}: {}\n", script.fileName, line, what);
        ++failures;
    };
    const RulesShownBoard& shown = run.shown;
    for (const ScenarioCommand& c : script.commands) {
        const auto& a = c.args;
        switch (c.kind) {
            case ScenarioCommand::Kind::Swap: {
                // Rows count downwards, so UP is dr = -1 and DOWN is 1; LEFT gives (-1, 0).
                const int dc = a[2] == "LEFT" ? -1 : (a[2] == "RIGHT" ? 1 : 0);
                const int dr = a[2] == "UP" ? -1 : (a[2] == "DOWN" ? 1 : 0);
                // The board must take input both before and after the touch-down frame. Otherwise
                // the swap is dropped, but its frames still pass, which keeps the script's timing
                // the same.
                const bool takes = run.TakesInput();
                run.Frames(kSwapFramesBefore);
                if (takes && run.TakesInput()) core.Swap({std::stoi(a[0]), std::stoi(a[1]), dc, dr});
                run.Frames(kSwapFramesAfter);
                break;
            }
            case ScenarioCommand::Kind::Tap: {
                const int col = std::stoi(a[0]), row = std::stoi(a[1]);
                bool used = false;
                if (run.TakesInput()) {
                    if (armed == "Bomb") used = core.UseBomb(col, row);
                    else if (armed == "Random_color") used = core.UseRandomColor(col, row);
                }
                // A boost stays armed when the board was busy or the core refused the square, so a
                // later tap can still use it.
                if (used) armed.clear();
                run.Frames(kTapFramesAfter);
                break;
            }
            case ScenarioCommand::Kind::Boost: {
                const std::string& name = a[0];
                // These three cost a single frame, the others 1 + 2 = 3. A name with no branch of
                // its own below is only armed, and takes effect at a later Tap.
                const bool preLevel = name == "Packages" || name == "Stripes" || name == "Colorful_bomb";
                if (!preLevel) run.Frames(kButtonFramesBefore);
                if (stock(name) >= 1) {  // else the shop opens instead
                    if (name == "Packages") core.ApplyPreLevelBoosts(5, 0, 0);
                    else if (name == "Stripes") core.ApplyPreLevelBoosts(0, 5, 0);
                    else if (name == "Colorful_bomb") core.ApplyPreLevelBoosts(0, 0, 1);
                    else if (name == "Hand") core.ArmHand();
                    else if (name == "ExtraMoves" || name == "ExtraTime") core.AddExtraLimit();
                    else armed = name;
                }
                run.Frames(preLevel ? 1 : kButtonFramesAfter);
                break;
            }
            // The reader allows 0 to 86400 seconds: adding a half rounds.
            case ScenarioCommand::Kind::Wait:
                // 0.51 seconds is 30.6 frames; with the half added, 31.1 is cut to 31.
                run.Frames(static_cast<int>(std::stod(a[0]) * 60 + 0.5));  // NOLINT(bugprone-incorrect-roundings)
                break;
            case ScenarioCommand::Kind::Settle:
                // Ends the run at once, with a report of where the board stood, rather than
                // carrying on with commands on a moving board.
                if (!run.Settle()) {
                    out << fmt::format("{}:{}: did not settle\n", script.fileName, c.line);
                    out << CoreScenarioReport(shown, core.Moves());
                    return kScenarioUnsettled;
                }
                break;
            case ScenarioCommand::Kind::Print: out << CoreScenarioReport(shown, core.Moves()); break;
            case ScenarioCommand::Kind::Expect: {
                const std::string& what = a[0];
                if (what == "state") {
                    const std::string found = RulesStateName(shown.State());
                    if (found != a[1]) fail(c.line, fmt::format("expected state {}, found {}", a[1], found));
                } else if (what == "score" || what == "limit" || what == "stars" || what == "moves" ||
                           what == "blocks") {
                    // Moves come from the core and the rest from the shown board, so right after a
                    // swap the move count can be ahead of the score.
                    const long long found = what == "score"   ? shown.Score()
                                            : what == "limit" ? shown.Limit()
                                            : what == "stars" ? shown.Stars()
                                            : what == "moves" ? core.Moves()
                                                              : shown.TargetBlocks();
                    if (!Compare(found, a[1], std::stoll(a[2])))
                        fail(c.line, fmt::format("expected {} {} {}, found {}", what, a[1], a[2], found));
                } else if (what == "collect") {
                    if (shown.CollectLeft()[0] != std::stoi(a[1]) || shown.CollectLeft()[1] != std::stoi(a[2])) {
                        fail(c.line, fmt::format("expected collect {} {}, found {} {}", a[1], a[2],
                                                 shown.CollectLeft()[0], shown.CollectLeft()[1]));
                    }
                } else if (what == "piece" || what == "cell") {
                    const int col = std::stoi(a[1]), row = std::stoi(a[2]);
                    const std::string found = what == "piece" ? PieceToken(shown, col, row)
                                                              : CellToken(shown, col, row);
                    if (found != a[3])
                        fail(c.line, fmt::format("expected {} {} {} {}, found {}", what, col, row, a[3], found));
                } else if (what == "count") {
                    int n = 0;
                    for (int row = 0; row < shown.Rows(); ++row) {
                        // Each match adds 1. Counting "#" gives the squares that cannot hold a
                        // piece.
                        for (int col = 0; col < shown.Cols(); ++col) n += PieceToken(shown, col, row) == a[1];
                    }
                    if (n != std::stoi(a[2]))
                        fail(c.line, fmt::format("expected count {} {}, found {}", a[1], a[2], n));
                }
                break;
            }
        }
    }
    // Reports the board as shown at this point; nothing settles it first.
    if (report) out << CoreScenarioReport(shown, core.Moves());
    return failures > 0 ? kScenarioFailed : kScenarioPassed;
}

}  // namespace game
