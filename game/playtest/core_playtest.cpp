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
    // The bot's own stream, apart from the rules'.
    CoreBot bot(options.bot, seed ^ 0xB07B07B07B07B07Bull, options.lookaheadDepth);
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
        RulesMove move;
        if (bot.Pick(core, move)) {
            core.Swap(move);
            ++run.moves;
            continue;
        }
        // No swap the bot sees: without a move on the board the game reshuffles it; with one
        // that only the hint finds, the bot waits, and a time level runs out.
        if (core.FindHint()) core.Idle(1.0);
        else core.Reshuffle();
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
