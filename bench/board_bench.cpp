// The board on the real game scene, headless: the hint the scene shows over full boards of six
// colours (5 x 5, 7 x 7 and 9 x 9), and one complete move from the swap, through the rules and
// the scene's showing of what they did, to a board at rest. The rules alone are in
// rules_bench.cpp.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "game/board/ai.h"
#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"
#include "game/playtest/scenario_runner.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_parts.h"

namespace {

// A plain square level of `size` x `size` cells and six colours.
std::string SquareLevel(int size) {
    std::string text = "MODE 0\nSIZE " + std::to_string(size) + "/" + std::to_string(size) + "\nLIMIT 0/" +
                       std::to_string(game::kMaxLimit) + "\nCOLOR LIMIT 6\nSTARS 900000/900001/900002\n";
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) text += c == 0 ? "10" : " 10";
        text += "\n";
    }
    return text;
}

// The game scene in Playing on a square level of `size` x `size`.
struct BenchGame {
    engine::HeadlessPlatform platform;
    int size;
    explicit BenchGame(int boardSize = 9) : size(boardSize) {
        engine::Log::SetEcho(false);
        namespace fs = std::filesystem;
        fs::path assets = fs::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
        engine::Resources::SetRoot(assets.string());
        const std::string levelPath = engine::Resources::PathOf(game::LevelResourcePath(1));
        engine::Resources::SetReader([levelPath, level = SquareLevel(size)](const std::string& path, size_t cap) {
            if (path == levelPath) return engine::LoadedFile::Of(level);
            return engine::ReadFileFromDisk(path, cap);
        });
        engine::Engine& eng = engine::Engine::Get();
        eng.Init(platform, 7);
        eng.Store().OpenInMemory();
        // Each benchmark starts a fresh game, as a new process would.
        game::ResetGameStatics();
        game::RegisterGameScenes();
        eng.LoadScene("game");
        eng.RunFrame();
        eng.Store().SetInt("OpenLevel", 1);
        game::LevelManager::THIS->SetGameStatus(game::GameState::PrepareGame);
        eng.RunUntil([] { return game::LevelManager::THIS->gameStatus() == game::GameState::Playing; }, 15);
    }
    ~BenchGame() {
        engine::Engine::Get().Shutdown();
        engine::Resources::SetReader(nullptr);
    }
    void SetBoard(int (*colour)(int c, int r)) {
        for (int r = 0; r < size; ++r)
            for (int c = 0; c < size; ++c)
                game::SetPieceFromToken(game::LevelManager::THIS->board, c, r, std::to_string(colour(c, r)));
        game::LevelManager::THIS->board.ShowRulesBoard();
    }
};

// Six colours without a run and without a move: the search scans every colour and cell.
int NoMoveColour(int c, int r) { return (c + 3 * r) % 6; }

void BM_PossibleMoveSearch_NoMove(benchmark::State& state) {
    BenchGame game(static_cast<int>(state.range(0)));
    game.SetBoard(NoMoveColour);
    game::AI* ai = game::AI::THIS;
    for (auto _ : state) benchmark::DoNotOptimize(ai->FindMove());
    state.counters["found"] = ai->FindMove() ? 1 : 0;
}
BENCHMARK(BM_PossibleMoveSearch_NoMove)->Arg(5)->Arg(7)->Arg(9);

void BM_PossibleMoveSearch_GeneratedBoard(benchmark::State& state) {
    BenchGame game(static_cast<int>(state.range(0)));
    game::AI* ai = game::AI::THIS;
    for (auto _ : state) benchmark::DoNotOptimize(ai->FindMove());
    state.counters["found"] = ai->FindMove() ? 1 : 0;
}
BENCHMARK(BM_PossibleMoveSearch_GeneratedBoard)->Arg(5)->Arg(7)->Arg(9);

// One move: the hinted swap dragged on its piece, the rules' cascade, and the scene showing
// the swap, the destruction, falls, refill and any further steps frame by frame until the
// board is at rest. CPU time per move.
void BM_CompleteMove(benchmark::State& state) {
    BenchGame game;
    game::Board& board = game::LevelManager::THIS->board;
    engine::Engine& eng = engine::Engine::Get();
    int moves = 0;
    for (auto _ : state) {
        game::RulesMove move;
        // A board left without a move is reshuffled by the game, as in play.
        if (!board.rules.FindHint(&move)) {
            eng.RunUntil([&board] { return game::BoardSettled() && board.rules.FindHint(); }, 30);
        }
        if (!board.rules.FindHint(&move)) {
            state.SkipWithError("no move on the board");
            break;
        }
        // However many moves the benchmark asks for, the level does not run out of them.
        board.PlaySetLimit(game::kMaxLimit);
        game::Item* piece = board.GetSquare(move.col, move.row)->GetItem();
        // The drag's delta points against the swap along a row, with it down a column.
        piece->SwitchDirection({static_cast<float>(-move.dc), static_cast<float>(move.dr), 0});
        if (board.AtRest()) {
            state.SkipWithError("the hinted swap was not played");
            break;
        }
        if (!eng.RunUntil([] { return game::BoardSettled(); }, 120)) {
            state.SkipWithError("the move did not settle");
            break;
        }
        ++moves;
    }
    state.counters["moves"] = moves;
}
BENCHMARK(BM_CompleteMove)->Unit(benchmark::kMillisecond);

}  // namespace
