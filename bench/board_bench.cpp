// The board's hot paths on the real game scene, headless: the possible-move search over a full
// 9 x 9 board of six colours, and one complete move from the swap to a settled board.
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
#include "game/board/item.h"
#include "game/board/scenario/scenario_runner.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/core/level_reader.h"
#include "game/scenes/scene_parts.h"

namespace {

constexpr const char* kLevel =
    "MODE 0\nSIZE 9/9\nLIMIT 0/9999\nCOLOR LIMIT 6\nSTARS 900000/900001/900002\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n"
    "10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n10 10 10 10 10 10 10 10 10\n";

std::optional<std::string> ReadFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string text;
    char buf[4096];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    std::fclose(f);
    return text;
}

// The game scene in Playing on the 9 x 9 level.
struct BenchGame {
    engine::HeadlessPlatform platform;
    BenchGame() {
        engine::Log::SetEcho(false);
        namespace fs = std::filesystem;
        fs::path assets = fs::canonical("/proc/self/exe").parent_path().parent_path() / "assets";
        engine::Resources::SetRoot(assets.string());
        const std::string levelPath = engine::Resources::PathOf(game::LevelResourcePath(1));
        engine::Resources::SetReader([levelPath](const std::string& path) -> std::optional<std::string> {
            if (path == levelPath) return std::string(kLevel);
            return ReadFile(path);
        });
        engine::Engine& eng = engine::Engine::Get();
        eng.Init(platform, 7);
        eng.Store().OpenInMemory();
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
        for (int r = 0; r < 9; ++r)
            for (int c = 0; c < 9; ++c) game::SetPieceFromToken(c, r, std::to_string(colour(c, r)));
    }
};

// Six colours without a run and without a move: the search scans every colour and cell.
int NoMoveColour(int c, int r) { return (c + 3 * r) % 6; }

void BM_PossibleMoveSearch_NoMove(benchmark::State& state) {
    BenchGame game;
    game.SetBoard(NoMoveColour);
    game::AI* ai = game::AI::THIS;
    for (auto _ : state) benchmark::DoNotOptimize(ai->FindMove());
    state.counters["found"] = ai->FindMove() ? 1 : 0;
}
BENCHMARK(BM_PossibleMoveSearch_NoMove);

void BM_PossibleMoveSearch_GeneratedBoard(benchmark::State& state) {
    BenchGame game;
    game::AI* ai = game::AI::THIS;
    for (auto _ : state) benchmark::DoNotOptimize(ai->FindMove());
    state.counters["found"] = ai->FindMove() ? 1 : 0;
}
BENCHMARK(BM_PossibleMoveSearch_GeneratedBoard);

// One move: the hinted swap, its destruction, falls, refill and any cascade, until the
// board is at rest. CPU time per move.
void BM_CompleteMove(benchmark::State& state) {
    BenchGame game;
    game::AI* ai = game::AI::THIS;
    engine::Engine& eng = engine::Engine::Get();
    int moves = 0;
    for (auto _ : state) {
        if (!ai->FindMove() || ai->tipItem == nullptr) {
            state.SkipWithError("no move on the board");
            break;
        }
        engine::Vec3 d = ai->vDirection;
        ai->tipItem->SwitchDirection({-d.x, -d.y, 0});
        eng.RunFrame();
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
