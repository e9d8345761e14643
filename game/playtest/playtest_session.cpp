#include "game/playtest/playtest_session.h"

#include <fmt/format.h>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/platform/null/headless_platform.h"
#include "engine/time/time.h"
#include "game/core/level_manager.h"
#include "game/playtest/core_bots.h"
#include "game/playtest/playtest_quiet.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_touches.h"
#include "game/scenes/game_statics.h"
#include "game/scenes/scene_parts.h"

namespace game {

namespace {

bool Ended(GameState s) {
    return s == GameState::Win || s == GameState::PreFailed || s == GameState::GameOver || s == GameState::Map;
}

// The swap as a drag of the piece towards its partner, the way a touch makes it.
bool Swap(const BotMove& m) {
    std::string why;
    return ScenarioSwap(m.col, m.row, m.dc, m.dr, why);
}

}  // namespace

uint64_t RunSeed(uint64_t baseSeed, int level, int run) {
    // splitmix64 of the three numbers, so neighbouring runs do not share streams.
    uint64_t z = baseSeed * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(level) * 0xBF58476D1CE4E5B9ull +
                 static_cast<uint64_t>(run) * 0x94D049BB133111EBull + 1;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

PlaytestRun PlayLevelOnce(int level, uint64_t seed, const PlaytestOptions& options) {
    PlaytestRun run;
    run.level = level;
    run.seed = seed;
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    // Each run is a fresh game in the same process: the flow's event lists and the sounds heard
    // would otherwise keep every earlier run's entries.
    ResetGameStatics();
    engine::AudioSource::ClearHistory();
    engine::Resources::SetRoot(options.assetsRoot);
    engine::HeadlessPlatform platform;
    engine::Engine& eng = engine::Engine::Get();
    eng.Init(platform, seed);
    eng.SetFastForward(options.fastForward);
    RegisterQuietChecks();
    UseSilentAds();
    eng.Store().OpenInMemory();
    RegisterGameScenes();
    eng.LoadScene("game");
    eng.RunFrame();
    LevelManager* lmp = LevelManager::THIS;
    if (lmp == nullptr) {
        run.error = "the game scene has no level manager";
        eng.Shutdown();
        return run;
    }
    LevelManager& lm = *lmp;
    eng.Store().SetInt("OpenLevel", level);
    lm.SetGameStatus(GameState::PrepareGame);
    if (!eng.RunUntil([&] { return lm.gameStatus() == GameState::Playing; }, 30)) {
        run.error = fmt::format("level {} never reached Playing (state {})", level, GameStateName(lm.gameStatus()));
        run.endState = GameStateName(lm.gameStatus());
        eng.Shutdown();
        return run;
    }
    run.loaded = true;
    // The same bot, on the same stream, as on the core alone (core_playtest.cpp).
    CoreBot bot(options.bot, CoreBotSeed(seed), options.lookaheadDepth);
    const double start = engine::Time::unscaledTime();
    for (;;) {
        const double left = options.maxSeconds - (engine::Time::unscaledTime() - start);
        auto ready = [&] {
            const GameState s = lm.gameStatus();
            return Ended(s) || s == GameState::PreWinAnimations || (s == GameState::Playing && lm.board.AtRest());
        };
        if (left <= 0 || !eng.RunUntil(ready, left)) {
            run.stuck = true;
            break;
        }
        if (lm.gameStatus() != GameState::Playing) break;
        // A board without a move is reshuffled after its second at rest; the bot waits for it,
        // as on the core alone.
        if (!lm.board.rules.FindHint()) {
            eng.RunFrame();
            continue;
        }
        RulesMove pick;
        if (!bot.Pick(lm.board.rules, pick)) {
            // Nothing the bot would play: it waits a frame, the board's clock running.
            eng.RunFrame();
            continue;
        }
        if (options.beforeEachSwap) options.beforeEachSwap();
        Swap({pick.col, pick.row, pick.dc, pick.dr});
        eng.RunFrame();
    }
    run.moves = lm.board.swapsPlayed;
    // The end of a won level (leftover moves fire) runs up to Win; a level lost mid-cascade
    // shows the rest of the cascade under its menu.
    if (!run.stuck && lm.gameStatus() == GameState::PreWinAnimations) {
        eng.RunUntil([&] { return Ended(lm.gameStatus()); }, 120);
    }
    if (!run.stuck) eng.RunUntil([&] { return lm.board.AtRest(); }, 120);
    run.endState = GameStateName(lm.gameStatus());
    run.won = lm.gameStatus() == GameState::Win;
    run.stars = lm.stars;
    run.score = LevelManager::Score;
    run.movesLeft = lm.limitType == LIMIT::MOVES ? lm.Limit : 0;
    run.frames = engine::Time::frameCount();
    run.finalBoard = ScenarioReport();
    eng.Shutdown();
    return run;
}

}  // namespace game
