#include "game/playtest/core_playtest.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/core/game_config.h"
#include "game/core/level_reader.h"
#include "game/playtest/core_bots.h"
#include "game/rules/rules_core.h"

namespace game {

namespace {

// The frames from the board coming to rest to the swap a bot's drag makes in the scene: the
// touch goes down, then the drag moves it (playtest_session.cpp).
constexpr int kTouchFrames = 2;

bool ReadText(const std::filesystem::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// Levels and the config are read once per process: a playtest plays each level many times.
struct LoadedLevel {
    bool ok = false;
    std::string error;
    LevelFields fields;
};

const LoadedLevel& Level(const std::string& assets, int level) {
    static std::map<std::pair<std::string, int>, LoadedLevel> cache;
    auto [it, fresh] = cache.try_emplace({assets, level});
    LoadedLevel& l = it->second;
    if (!fresh) return l;
    const std::filesystem::path path = std::filesystem::path(assets) / "levels" / std::to_string(level);
    std::string text;
    if (!ReadText(path, text)) {
        l.error = fmt::format("{}: cannot be read", path.string());
        return l;
    }
    LevelReadResult result = ReadLevelText(text, path.string(), l.fields);
    if (!result.Ok()) {
        l.error = result.FormatAll();
        while (!l.error.empty() && l.error.back() == '\n') l.error.pop_back();
        return l;
    }
    l.fields.currentLevel = level;
    l.ok = true;
    return l;
}

const RulesConfig& Config(const std::string& assets) {
    static std::map<std::string, RulesConfig> cache;
    auto [it, fresh] = cache.try_emplace(assets);
    if (fresh) {
        std::string text;
        const std::filesystem::path path = std::filesystem::path(assets) / "config" / "game.cfg";
        GameConfig c;
        if (ReadText(path, text)) c = ParseGameConfig(text, path.string()).config;
        RulesConfig& r = it->second;
        r.scoreForItem = c.scoreForItem;
        r.scoreForBlock = c.scoreForBlock;
        r.scoreForWireBlock = c.scoreForWireBlock;
        r.scoreForSolidBlock = c.scoreForSolidBlock;
        r.scoreForThrivingBlock = c.scoreForThrivingBlock;
    }
    return it->second;
}

}  // namespace

LevelFields CoreLevelFields(const std::string& assets, int level) { return Level(assets, level).fields; }

PlaytestRun PlayLevelOnCore(int level, uint64_t seed, const PlaytestOptions& options) {
    PlaytestRun run;
    run.level = level;
    run.seed = seed;
    const LoadedLevel& l = Level(options.assetsRoot, level);
    if (!l.ok) {
        run.error = l.error;
        run.endState = "Map";
        return run;
    }
    RulesCore core;
    std::string error;
    if (!core.Start(l.fields, Config(options.assetsRoot), seed, &error)) {
        run.error = fmt::format("level {}: {}", level, error);
        run.endState = "Map";
        return run;
    }
    run.loaded = true;
    CoreBot bot(options.bot, CoreBotSeed(seed), options.lookaheadDepth);
    const double start = core.Time();
    while (!core.Ended() && !core.Stuck()) {
        if (core.Time() - start > options.maxSeconds) {
            run.stuck = true;
            break;
        }
        if (core.State() == RulesState::PreWinAnimations) {
            core.FinishLevel();
            continue;
        }
        // As in the game's scene: a board at rest without a move is reshuffled at once; the
        // bot's touch then takes the frames a drag takes before the swap is made.
        if (!core.FindHint()) {
            core.Reshuffle();
            continue;
        }
        RulesMove move;
        if (bot.Pick(core, move)) {
            core.IdleFrames(kTouchFrames);
            if (core.State() != RulesState::Playing) continue;
            core.Swap(move);
            ++run.moves;
            continue;
        }
        // Nothing the bot would play: it waits a frame, and a time level runs on.
        core.IdleFrames(1);
    }
    run.stuck = run.stuck || core.Stuck();
    run.endState = RulesStateName(core.State());
    run.won = core.State() == RulesState::Win;
    run.stars = core.Stars();
    run.score = core.Score();
    run.movesLeft = core.LimitType() == LIMIT::MOVES ? core.Limit() : 0;
    run.frames = static_cast<int64_t>(core.Time() * 60);
    return run;
}

}  // namespace game
