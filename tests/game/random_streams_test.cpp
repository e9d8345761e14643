// What is only seen or heard draws from its own random stream, so changing it never changes a
// result: a seeded run ends with the same board, score and moves when looks draw more in between.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/random.h"
#include "game/audio/sound_base.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/playtest/playtest_session.h"

namespace {

struct StreamCase {
    int level;
    uint64_t seed;
    game::BotKind bot;
};

// Before every swap: a few bare looks draws, a random landing clip and a random sprite on a
// piece, as a new animation, sound or decoration would add.
void DisturbTheLooks() {
    for (int i = 0; i < 3; ++i) engine::LooksRandom::NextBits();
    game::SoundBase::PlaySound("drop");
    game::LevelManager& lm = *game::LevelManager::THIS;
    for (int col = 0; col < lm.maxCols; ++col) {
        game::Square* s = lm.GetSquare(col, 0);
        if (s != nullptr && s->GetItem() != nullptr) {
            s->GetItem()->GenRandomSprite();
            break;
        }
    }
}

class RandomStreamsTest : public ::testing::TestWithParam<StreamCase> {};

TEST_P(RandomStreamsTest, ExtraLooksDrawsLeaveTheResult) {
    const StreamCase c = GetParam();
    game::PlaytestOptions options;
    options.assetsRoot = ORCHARDIA_ASSETS_DIR;
    options.bot = c.bot;
    const game::PlaytestRun plain = game::PlayLevelOnce(c.level, c.seed, options);
    options.beforeEachSwap = DisturbTheLooks;
    const game::PlaytestRun disturbed = game::PlayLevelOnce(c.level, c.seed, options);
    ASSERT_TRUE(plain.loaded) << plain.error;
    EXPECT_GT(plain.moves, 0);
    EXPECT_EQ(disturbed.moves, plain.moves);
    EXPECT_EQ(disturbed.frames, plain.frames);
    EXPECT_EQ(disturbed.endState, plain.endState);
    EXPECT_EQ(disturbed.score, plain.score);
    EXPECT_EQ(disturbed.stars, plain.stars);
    EXPECT_EQ(disturbed.finalBoard, plain.finalBoard);
}

// A score level, ingredients, layered blocks (their top layers fly off), a time level (ingredient
// flights and bonus seconds against the clock) and a random bot, whose picks are rules draws.
INSTANTIATE_TEST_SUITE_P(
    Levels, RandomStreamsTest,
    ::testing::Values(StreamCase{1, 3, game::BotKind::Greedy}, StreamCase{25, 5, game::BotKind::Greedy},
                      StreamCase{59, 7, game::BotKind::Greedy}, StreamCase{69, 11, game::BotKind::Greedy},
                      StreamCase{64, 13, game::BotKind::Random}),
    [](const ::testing::TestParamInfo<StreamCase>& info) {
        return "level" + std::to_string(info.param.level) + "_" + game::BotKindName(info.param.bot);
    });

TEST(RandomStreams, SeedingGivesEachStreamItsOwnSequence) {
    engine::Random::Seed(42);
    const uint64_t rules = engine::Random::NextBits();
    const uint64_t looks = engine::LooksRandom::NextBits();
    EXPECT_NE(rules, looks);
    engine::Random::Seed(42);
    for (int i = 0; i < 5; ++i) engine::LooksRandom::NextBits();
    EXPECT_EQ(engine::Random::NextBits(), rules);
    engine::Random::Seed(42);
    EXPECT_EQ(engine::LooksRandom::NextBits(), looks);
}

}  // namespace
