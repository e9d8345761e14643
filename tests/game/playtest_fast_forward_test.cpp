// The headless fast-forward must not change a game: scenario files and bot runs end with the
// same board, score and state whether every frame is stepped or quiet frames are jumped.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/engine.h"
#include "game/playtest/playtest_quiet.h"
#include "game/playtest/playtest_session.h"
#include "game/playtest/scenario_runner.h"
#include "game/playtest/scenario_script.h"

namespace {

struct Outcome {
    int status = 0;
    std::string report;
    int64_t skipped = 0;
};

Outcome PlayScenario(const std::string& name, bool fastForward) {
    std::ifstream in(std::string(ORCHARDIA_SOURCE_DIR) + "/tests/scenarios/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    game::ScenarioScript script = game::ParseScenario(text.str(), name);
    game::RegisterQuietChecks();
    game::UseSilentAds();
    engine::Engine& eng = engine::Engine::Get();
    eng.SetFastForward(fastForward);
    const int64_t before = eng.SkippedFrames();
    std::ostringstream out, err;
    Outcome o;
    o.status = game::RunScenario(script, ORCHARDIA_ASSETS_DIR, out, err);
    o.report = out.str() + err.str();
    o.skipped = eng.SkippedFrames() - before;
    eng.SetFastForward(false);
    return o;
}

class FastForwardScenarioTest : public ::testing::TestWithParam<const char*> {};

TEST_P(FastForwardScenarioTest, EndsAsSteppingEveryFrame) {
    const Outcome stepped = PlayScenario(GetParam(), false);
    const Outcome jumped = PlayScenario(GetParam(), true);
    // Scenario pieces are put in by hand and never run their appearing, so a routine of theirs
    // waits on every fixed step and most scenarios jump little or nothing: the bot runs below
    // are the ones that jump over most frames.
    EXPECT_EQ(stepped.skipped, 0);
    EXPECT_EQ(jumped.status, stepped.status);
    EXPECT_EQ(jumped.report, stepped.report);
}

// Cascades with specials, a reshuffle of a board without a move, growth between moves,
// ingredients leaving and a swap that goes back: every kind of timed wait the board has.
INSTANTIATE_TEST_SUITE_P(Files, FastForwardScenarioTest,
                         ::testing::Values("bomb_with_plain_clears_its_colour.scn",
                                           "no_moves_reshuffles_and_keeps_specials.scn",
                                           "ingredient_collected_at_the_bottom.scn", "hint_shows_the_lowest_colour.scn",
                                           "striped_with_package_fires_lines_from_the_block.scn",
                                           "diagonal_slide_fills_a_gap_under_a_stone.scn"));

struct BotCase {
    int level;
    uint64_t seed;
    game::BotKind bot;
};

class FastForwardBotTest : public ::testing::TestWithParam<BotCase> {};

TEST_P(FastForwardBotTest, PlaysTheSameGameAsSteppingEveryFrame) {
    const BotCase c = GetParam();
    game::PlaytestOptions options;
    options.assetsRoot = ORCHARDIA_ASSETS_DIR;
    options.bot = c.bot;
    options.fastForward = false;
    const game::PlaytestRun stepped = game::PlayLevelOnce(c.level, c.seed, options);
    options.fastForward = true;
    const int64_t before = engine::Engine::Get().SkippedFrames();
    const game::PlaytestRun jumped = game::PlayLevelOnce(c.level, c.seed, options);
    engine::Engine::Get().SetFastForward(false);
    ASSERT_TRUE(stepped.loaded) << stepped.error;
    EXPECT_GT(engine::Engine::Get().SkippedFrames(), before);
    EXPECT_GT(stepped.moves, 0);
    EXPECT_EQ(jumped.moves, stepped.moves);
    EXPECT_EQ(jumped.frames, stepped.frames);
    EXPECT_EQ(jumped.endState, stepped.endState);
    EXPECT_EQ(jumped.score, stepped.score);
    EXPECT_EQ(jumped.stars, stepped.stars);
    EXPECT_EQ(jumped.finalBoard, stepped.finalBoard);
}

// Score, blocks, ingredients, collect, time and obstacle levels, greedy and random.
INSTANTIATE_TEST_SUITE_P(Levels, FastForwardBotTest,
                         ::testing::Values(BotCase{1, 3, game::BotKind::Greedy}, BotCase{12, 5, game::BotKind::Random},
                                           BotCase{35, 7, game::BotKind::Greedy},
                                           BotCase{64, 11, game::BotKind::Random},
                                           BotCase{97, 13, game::BotKind::Greedy},
                                           BotCase{150, 17, game::BotKind::Greedy}));

}  // namespace
