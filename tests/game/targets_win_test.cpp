// The win sequence as the player sees it: the goal met by a swap, the moves left turned into
// stripes and fired, and the result stored at once and again with what they added.
#include "game/profile/init_script.h"
#include "tests/game/targets_fixture.h"

using game::GameState;

class WinSequenceTest : public LevelInPlay {
protected:
    // Three pieces of colour 0 to collect: the swap of PlainRows wins the level.
    static std::string WinLevel(int limitKind, int limit, const std::string& stars) {
        return Level(1, limitKind, limit, stars, "COLLECT COUNT 3/0\nCOLLECT ITEMS 1/0\n");
    }
    // The special pieces the board shows.
    int Specials() {
        int n = 0;
        for (game::Item* i : lm().GetItems()) {
            n += i != nullptr && i->currentType != game::ItemsTypes::NONE &&
                 i->currentType != game::ItemsTypes::INGREDIENT;
        }
        return n;
    }
    // The winning swap, and frames until the rules' win is on screen.
    void Win() {
        ASSERT_TRUE(Swap(1, 3, 0, 1));
        ASSERT_TRUE(RunUntilState(GameState::PreWinAnimations, 5));
    }
    int StoredStars() { return store().GetInt("Level.001.StarsCount"); }
};

TEST_F(WinSequenceTest, MovesLeftBecomeStripesOneByOneAndAllFireBeforeTheResult) {
    Play(WinLevel(0, 8, "10/2000/3000"));
    Win();
    EXPECT_EQ(lm().Limit, 7) << "the winning swap cost a move";
    EXPECT_TRUE(IsOpen("Level/Canvas/CompleteLabel"));
    RunSeconds(1.05);
    EXPECT_EQ(Specials(), 1);
    EXPECT_EQ(lm().Limit, 6);
    RunSeconds(0.5);
    EXPECT_EQ(Specials(), 2);
    RunSeconds(2.5);
    EXPECT_EQ(Specials(), 7);
    EXPECT_EQ(lm().Limit, 0);
    ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return IsOpen("Level/Canvas/PreCompleteBanner"); }, 60));
    EXPECT_EQ(Specials(), 0) << "every special is fired before the banner";
    EXPECT_FALSE(IsOpen("Level/Canvas/CompleteLabel"));
    ASSERT_TRUE(RunUntilState(GameState::Win, 10));
    EXPECT_FALSE(IsOpen("Level/Canvas/PreCompleteBanner"));
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuComplete"));
}

TEST_F(WinSequenceTest, TimeLevelConvertsEightAndKeepsItsTime) {
    Play(WinLevel(1, 40, "10/2000/3000"));
    Win();
    const int timeLeft = lm().Limit;
    EXPECT_GT(timeLeft, 30);
    RunSeconds(1 + 8 * 0.5 + 0.1);
    EXPECT_EQ(Specials(), 8);
    EXPECT_EQ(lm().Limit, timeLeft);
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    EXPECT_EQ(lm().Limit, timeLeft);
}

TEST_F(WinSequenceTest, TheWinIsStoredAtOnceAndAgainWithWhatTheFiredMovesAdd) {
    // The swap scores one star; the seven stripes fired at the end lift it to two.
    Play(WinLevel(0, 8, "10/200/100000"));
    lm().oneStarCoin = 10;
    lm().twoStarCoin = 25;
    const int coins = game::InitScript::Coins;
    Win();
    ASSERT_EQ(lm().stars, 1);
    EXPECT_EQ(StoredStars(), 1) << "stored as the level is won";
    EXPECT_EQ(store().GetInt("Score1"), game::LevelManager::Score);
    EXPECT_EQ(game::InitScript::Coins, coins + lm().oneStarCoin);
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    ASSERT_EQ(lm().stars, 2);
    EXPECT_EQ(StoredStars(), 2) << "stored again before the result shows";
    EXPECT_EQ(store().GetInt("Score1"), game::LevelManager::Score);
    EXPECT_EQ(game::InitScript::Coins, coins + 25) << "what two stars pay, paid once";
}

TEST_F(WinSequenceTest, BestStarsAreNeverLoweredButGemsFollowThisWin) {
    // The swap is the last move and scores two stars.
    Play(WinLevel(0, 1, "10/20/3000"));
    store().SetInt("Level.001.StarsCount", 3);
    store().SetInt("Score1", 5000);
    const int coins = game::InitScript::Coins;
    const int lifes = game::InitScript::Lifes;
    Win();
    ASSERT_EQ(lm().stars, 2);
    EXPECT_EQ(game::InitScript::Lifes, std::min(lifes + 1, game::InitScript::Instance->CapOfLife))
        << "the life comes back";
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    EXPECT_EQ(StoredStars(), 3);
    EXPECT_EQ(game::InitScript::Coins, coins + lm().twoStarCoin);
    EXPECT_EQ(store().GetInt("Score1"), 5000) << "a lower score is not stored";
}

TEST_F(WinSequenceTest, ABetterResultIsStored) {
    Play(WinLevel(0, 1, "10/20/30"));
    store().SetInt("Level.001.StarsCount", 1);
    Win();
    ASSERT_TRUE(RunUntilState(GameState::Win, 60));
    EXPECT_EQ(StoredStars(), 3);
    EXPECT_GE(store().GetInt("Score1"), 30);
}

TEST_F(WinSequenceTest, AWinningSwapThatLeavesNoMoveStillWins) {
    // No swap makes a run after this one: the board would be reshuffled, but the level is
    // won when the collected pieces land, and its end plays to the result.
    Play(WinLevel(0, 8, "10/2000/3000"), {"0 1 2 3 4", "2 3 4 0 1", "0 1 2 3 4", "2 0 4 1 3", "0 3 0 1 2"});
    Win();
    EXPECT_TRUE(RunUntilState(GameState::Win, 60)) << "ended in " << game::GameStateName(lm().gameStatus());
    EXPECT_EQ(lm().board.rules.State(), game::RulesState::Win);
}
