// The playtest: the bot finishes levels of every kind without errors, the same seed plays the
// same run, and the per-level summary counts and ranks runs as its report says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/playtest/playtest_report.h"
#include "game/playtest/playtest_session.h"

namespace {

// Sets the assets folder and the bot and leaves the other options at their defaults, so the
// playtests here differ just in level, seed and bot.
game::PlaytestOptions Options(game::BotKind bot) {
    game::PlaytestOptions o;
    o.assetsRoot = ORCHARDIA_ASSETS_DIR;
    o.bot = bot;
    return o;
}

TEST(PlaytestBotTest, FinishesLevelsOfEveryKind) {
    for (int level : {2, 21, 48, 77, 123, 199}) {
        for (game::BotKind bot : {game::BotKind::Greedy, game::BotKind::Random}) {
            SCOPED_TRACE(::testing::Message() << "level " << level << " bot " << game::BotKindName(bot));
            // The seed depends on the level and not on the bot, so both bots face a level from the
            // same seed.
            const game::PlaytestRun r = game::PlayLevelOnce(level, game::RunSeed(1, level, 0), Options(bot));
            ASSERT_TRUE(r.loaded) << r.error;
            EXPECT_FALSE(r.stuck) << r.finalBoard;
            EXPECT_GT(r.moves, 0);
            // A finished run ends in one of two states, PreFailed being the lost one; any other
            // means that play stopped part way. The won flag is then held against the same text,
            // so the two cannot disagree.
            EXPECT_TRUE(r.endState == "Win" || r.endState == "PreFailed") << r.endState;
            EXPECT_EQ(r.won, r.endState == "Win");
        }
    }
}

TEST(PlaytestBotTest, SameSeedSameRunOtherSeedOtherRun) {
    const auto opts = Options(game::BotKind::Greedy);
    // The first two runs follow each other in one process, so the test also fails if something
    // left behind by the first changes the second.
    const game::PlaytestRun a = game::PlayLevelOnce(9, 42, opts);
    const game::PlaytestRun b = game::PlayLevelOnce(9, 42, opts);
    const game::PlaytestRun c = game::PlayLevelOnce(9, 43, opts);
    EXPECT_EQ(a.finalBoard, b.finalBoard);
    EXPECT_EQ(a.moves, b.moves);
    EXPECT_NE(a.finalBoard, c.finalBoard);
    // Seeds derived from one base must differ between runs of a level and between levels, or
    // repeated runs would play the same game again.
    EXPECT_NE(game::RunSeed(1, 9, 0), game::RunSeed(1, 9, 1));
    EXPECT_NE(game::RunSeed(1, 9, 0), game::RunSeed(1, 10, 0));
}

TEST(PlaytestBotTest, LevelThatCannotLoadIsReportedNotPlayed) {
    const game::PlaytestRun r = game::PlayLevelOnce(100000, 1, Options(game::BotKind::Random));
    EXPECT_FALSE(r.loaded);
    EXPECT_FALSE(r.error.empty());
}

// Builds a finished run without playing it. Seed, moves left and error keep their defaults, and
// the fixed half second makes speeds easy to work out.
game::TimedRun MakeRun(int level, bool won, int stars, int score, int moves) {
    game::TimedRun t;
    t.run.level = level;
    t.run.loaded = true;
    t.run.won = won;
    t.run.stars = stars;
    t.run.score = score;
    t.run.moves = moves;
    t.run.endState = won ? "Win" : "PreFailed";
    t.seconds = 0.5;
    return t;
}

TEST(PlaytestReportTest, SummaryCountsStarsOfWinsAndRanksScores) {
    std::vector<game::TimedRun> runs;
    // Ten runs of level 4: scores 100..1000; the lost run's stars never count.
    for (int k = 1; k <= 10; ++k) runs.push_back(MakeRun(4, k > 3, k > 3 ? 1 + k % 3 : 2, k * 100, 10));
    // Added last but expected first, since summaries come out by level number and not in the order
    // of the runs.
    runs.push_back(MakeRun(2, true, 3, 500, 20));
    const auto s = game::Summarise(runs);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].level, 2);
    const game::LevelSummary& four = s[1];
    EXPECT_EQ(four.runs, 10);
    EXPECT_EQ(four.wins, 7);
    EXPECT_EQ(four.starCount[0], 3);
    EXPECT_EQ(four.starCount[1] + four.starCount[2] + four.starCount[3], 7);
    // Ranks pick a score that was really made: of ten sorted scores the 1st, 5th and 9th. A median
    // averaged from the middle two would be 550, not 500.
    EXPECT_EQ(four.scoreP10, 100);
    EXPECT_EQ(four.scoreP50, 500);
    EXPECT_EQ(four.scoreP90, 900);
    // Ten runs of 10 moves at half a second each: 100 moves in 5 seconds, or 20 a second.
    EXPECT_DOUBLE_EQ(four.MovesPerSecond(), 100 / 5.0);
    EXPECT_NE(game::FormatSummary(four).find("level 4: runs 10 win 70% stars 0:30%"), std::string::npos);
}

TEST(PlaytestReportTest, TallyInWorkerOrderMatchesTheRunsInOrder) {
    // Workers send runs back in any order: the summary, and the error it names, stay those of
    // the playtest's own order.
    std::vector<game::TimedRun> runs;
    for (int k = 0; k < 9; ++k) runs.push_back(MakeRun(5, k % 2 == 0, k % 4, 300 + 70 * (k % 5), 12));
    for (const char* why : {"first", "second"}) {
        game::TimedRun broken = MakeRun(5, false, 0, 0, 0);
        broken.run.loaded = false;
        broken.run.error = why;
        runs.push_back(broken);
    }
    game::PlaytestTally backwards;
    // The index passed along is the run's place in the original order, which lets the tally name
    // the right error. The test comes before the decrement, so the unsigned i visits 0 and stops
    // without wrapping.
    for (size_t i = runs.size(); i-- > 0;) backwards.Add(runs[i], i);
    const auto inOrder = game::Summarise(runs);
    const auto shuffled = backwards.Summaries();
    ASSERT_EQ(shuffled.size(), 1u);
    EXPECT_EQ(game::FormatSummary(shuffled[0]), game::FormatSummary(inOrder[0]));
    // Going backwards, the run with "second" at index 10 is added before the one with "first" at
    // index 9; the lower index has to win.
    EXPECT_EQ(shuffled[0].error, "first");
    EXPECT_EQ(shuffled[0].medianStars, inOrder[0].medianStars);
}

TEST(PlaytestReportTest, EncodedRunsComeBackWholeAndBrokenLinesAreNamed) {
    game::TimedRun t = MakeRun(17, true, 2, 1234, 19);
    // The seed is larger than 32 bits can hold, so a decoder that narrowed it would return another
    // number.
    t.run.seed = 987654321987ull;
    t.run.movesLeft = 3;
    game::TimedRun back;
    std::string error;
    ASSERT_TRUE(game::DecodeRun(game::EncodeRun(t), back, error)) << error;
    EXPECT_EQ(back.run.level, 17);
    EXPECT_EQ(back.run.seed, t.run.seed);
    EXPECT_EQ(back.run.score, 1234);
    EXPECT_EQ(back.run.movesLeft, 3);
    EXPECT_EQ(back.run.endState, "Win");
    EXPECT_FALSE(game::DecodeRun("run 17 x", back, error));
    // The error has to quote the broken line, so that it can be found among the many a worker
    // sends.
    EXPECT_NE(error.find("run 17 x"), std::string::npos);
}

}  // namespace
