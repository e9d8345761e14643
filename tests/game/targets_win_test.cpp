// The win sequence: what it converts, and what it pays and stores.
#include "game/profile/init_script.h"
#include "tests/game/targets_fixture.h"

using game::GameState;

class WinSequenceTest : public LevelInPlay {
protected:
    int Specials() { return static_cast<int>(lm().GetAllExtaItems().size()); }
};

TEST_F(WinSequenceTest, MovesLeftBecomeStripesOneByOne) {
    Play(Level(1, 0, 7, "10/2000/3000", "COLLECT COUNT 5/0\nCOLLECT ITEMS 1/0\n"));
    lm().SetGameStatus(GameState::PreWinAnimations);
    RunSeconds(1.05);
    EXPECT_EQ(Specials(), 1);
    EXPECT_EQ(lm().Limit, 6);
    RunSeconds(0.5);
    EXPECT_EQ(Specials(), 2);
    RunSeconds(2.5);
    EXPECT_EQ(Specials(), 7);
    EXPECT_EQ(lm().Limit, 0);
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    EXPECT_EQ(Specials(), 0) << "every special is fired before the result";
}

TEST_F(WinSequenceTest, TimeLevelConvertsEightAndKeepsItsTime) {
    Play(Level(1, 1, 40, "10/2000/3000", "COLLECT COUNT 5/0\nCOLLECT ITEMS 1/0\n"));
    const int timeLeft = lm().Limit;
    lm().SetGameStatus(GameState::PreWinAnimations);
    RunSeconds(1 + 8 * 0.5 + 0.1);
    EXPECT_EQ(Specials(), 8);
    EXPECT_EQ(lm().Limit, timeLeft);
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    EXPECT_EQ(lm().Limit, timeLeft);
}

TEST_F(WinSequenceTest, BestStarsAreNeverLoweredButGemsFollowThisWin) {
    Play(Level(1, 0, 1, "10/20/3000", "COLLECT COUNT 5/0\nCOLLECT ITEMS 1/0\n"));
    store().SetInt("Level.001.StarsCount", 3);
    store().SetInt("Score1", 50);
    const int coins = game::InitScript::Coins;
    const int lifes = game::InitScript::Lifes;
    lm().PopupScore(25, {0, 0, 0}, 0);
    ASSERT_EQ(lm().stars, 2);
    lm().SetGameStatus(GameState::PreWinAnimations);
    EXPECT_EQ(game::InitScript::Lifes, std::min(lifes + 1, game::InitScript::Instance->CapOfLife))
        << "the life comes back";
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    EXPECT_EQ(store().GetInt("Level.001.StarsCount"), 3);
    EXPECT_EQ(game::InitScript::Coins, coins + lm().twoStarCoin);
    EXPECT_EQ(store().GetInt("Score1"), std::max(50, game::LevelManager::Score));
}

TEST_F(WinSequenceTest, ABetterResultIsStored) {
    Play(Level(1, 0, 1, "10/20/30", "COLLECT COUNT 5/0\nCOLLECT ITEMS 1/0\n"));
    store().SetInt("Level.001.StarsCount", 1);
    lm().PopupScore(40, {0, 0, 0}, 0);
    lm().SetGameStatus(GameState::PreWinAnimations);
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    EXPECT_EQ(store().GetInt("Level.001.StarsCount"), 3);
    EXPECT_GE(store().GetInt("Score1"), 40);
}
