// The popup menus on the real game scene: what their buttons start, what they store, the
// failed offer's wait, the level-complete count-up and the back key.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/widgets.h"
#include "game/profile/init_script.h"
#include "game/ui/animation_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using game::AnimationManager;
using game::GameState;
using game::InitScript;

class MenusTest : public GameTest {
protected:
    AnimationManager& Menu(const std::string& path) { return *Object(path).GetComponent<AnimationManager>(); }
    // Runs half a second so that the menu has settled before a test uses it. Tests that watch the
    // opening itself call AnimationManager::Open directly.
    void Open(const std::string& path) {
        AnimationManager::Open(Object(path));
        RunSeconds(0.5);
    }
    // Both events go into the queue before any frame runs, so the key is never left held between
    // two presses.
    void PressBack() {
        engine::PlatformEvent down;
        down.kind = engine::PlatformEvent::Kind::KeyDown;
        down.key = "Escape";
        engine::PlatformEvent up = down;
        up.kind = engine::PlatformEvent::Kind::KeyUp;
        platform.Queue(down);
        platform.Queue(up);
        RunSeconds(0.5);
    }
    // Lives are held both in the static counter and in the store. Both are written so that they
    // agree, whichever one the code under test reads.
    void SetLives(int lives) {
        InitScript::Lifes = lives;
        store().SetInt("Lifes", lives);
    }
};

TEST_F(MenusTest, PlayWithoutLivesOpensTheLifeShopAndStartsNothing) {
    SetLives(0);
    store().SetInt("OpenLevel", 1);
    Open("CanvasGlobal/MenuPlay");
    Menu("CanvasGlobal/MenuPlay").Play();
    RunSeconds(0.5);
    // The shop opens while the play menu stays open beneath it, and the state is still the map.
    EXPECT_TRUE(IsOpen("CanvasGlobal/LiveShop"));
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPlay"));
    EXPECT_EQ(lm().gameStatus(), GameState::Map);
}

TEST_F(MenusTest, PlayWithOneLifeSpendsItAndPreparesTheLevel) {
    SetLives(1);
    store().SetInt("OpenLevel", 1);
    Open("CanvasGlobal/MenuPlay");
    Menu("CanvasGlobal/MenuPlay").Play();
    // Checked before any frame runs: the life is spent and the map left inside the Play call
    // itself, while the menu gets half a second to close.
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_NE(lm().gameStatus(), GameState::Map);
    RunSeconds(0.5);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay"));
    EXPECT_FALSE(IsOpen("CanvasGlobal/LiveShop"));
}

TEST_F(MenusTest, MenuPlayShowsTheStoredStarsOfTheLevel) {
    for (int stored : {0, 2, 3}) {
        store().SetInt("OpenLevel", 4);
        store().SetInt(InitScript::GetLevelKey(4), stored);
        Open("CanvasGlobal/MenuPlay");
        for (int i = 1; i <= 3; ++i) {
            // Star i shows when i is no greater than the stored count: with 2 stored, stars 1 and
            // 2 show and star 3 does not.
            EXPECT_EQ(IsOpen(fmt::format("CanvasGlobal/MenuPlay/Image/Star{}", i)), i <= stored)
                << stored << " stars, star " << i;
        }
        // Closed by hand so that the next round is a real opening, which has to read the new count
        // from the store.
        Object("CanvasGlobal/MenuPlay").SetActive(false);
    }
}

TEST_F(MenusTest, MenuPlayOpensWithThePreLevelBoostsUnchosen) {
    // Sets up what an earlier opening could leave behind, the chosen boosts and their check marks,
    // since opening the menu must clear both.
    lm().BoostPackage = lm().BoostStriped = lm().BoostColorfullBomb = 1;
    for (int i = 1; i <= 3; ++i)
        Object(fmt::format("CanvasGlobal/MenuPlay/Image/Boost{}/Indicator/Image/Check", i)).SetActive(true);
    Open("CanvasGlobal/MenuPlay");
    EXPECT_EQ(lm().BoostPackage + lm().BoostStriped + lm().BoostColorfullBomb, 0)
        << "last time's choice is not spent again";
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(Object(fmt::format("CanvasGlobal/MenuPlay/Image/Boost{}/Indicator/Image/Check", i)).activeSelf())
            << i;
    }
}

TEST_F(MenusTest, NextLevelBookkeepingAfterAWin) {
    struct Case {
        bool play;
        int openLevel;
        // Level 5 has been won and the menu offers level 6. Playing keeps OpenLevel at 6 and
        // raises LastUnlock from 5 to 6; closing puts OpenLevel back to 5 and unlocks nothing.
        int lastUnlock;
    } cases[] = {{true, 6, 6}, {false, 5, 5}};
    for (const Case& c : cases) {
        // Everything is set again in each round, because the round before may have spent a life
        // and changed both keys and the flag.
        SetLives(5);
        store().SetInt("LastUnlock", 5);
        store().SetInt("OpenLevel", 6);
        game::LevelManager::PreviousLevel = 5;
        game::LevelManager::fromLevelComplete = true;
        Open("CanvasGlobal/MenuPlay");
        if (c.play) {
            Menu("CanvasGlobal/MenuPlay").Play();
        } else {
            Menu("CanvasGlobal/MenuPlay").CloseMenu();
        }
        // Read before the next frame, so the bookkeeping must be finished when Play or CloseMenu
        // returns and may not wait for the closing animation.
        EXPECT_EQ(store().GetInt("OpenLevel"), c.openLevel) << (c.play ? "played" : "closed");
        EXPECT_EQ(store().GetInt("LastUnlock"), c.lastUnlock) << (c.play ? "played" : "closed");
        EXPECT_FALSE(game::LevelManager::fromLevelComplete);
        RunSeconds(0.5);
        // The played round has left the map, and the next round must start from there again.
        lm().SetGameStatus(GameState::Map);
        RunSeconds(0.2);
    }
}

class FailedOfferTest : public MenusTest {
protected:
    engine::Animator& Banner() { return *Object("CanvasGlobal/PreFailed").GetComponent<engine::Animator>(); }
    engine::GameObject& Buy() { return Object("CanvasGlobal/PreFailed/Buy"); }
    // The last move played short of the goal: the rules find the limit run out.
    void RunOutOfLimit() {
        PlayLevel(1);
        // Set through the board, because it is the rules that must find the limit used up after
        // the swap.
        lm().board.PlaySetLimit(1);
        game::RulesMove hint;
        // Taking the hint as the move keeps the helper independent of how the level's pieces
        // happen to lie.
        ASSERT_TRUE(lm().board.rules.FindHint(&hint));
        ASSERT_TRUE(lm().board.PlaySwap(hint));
        ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return lm().gameStatus() == GameState::PreFailed; }, 10));
        ASSERT_EQ(lm().Limit, 0);
    }
    void WaitForDecision() {
        // The banner halts its animator while it waits for the player, so a speed of 0 is the sign
        // that Buy and GiveUp now count.
        ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return Banner().speed == 0; }, 3));
    }
};

TEST_F(FailedOfferTest, BuyIsIgnoredWhileTheBannerMoves) {
    RunOutOfLimit();
    // AddCoins takes a difference, so subtracting the present amount lands on exactly 100,
    // whatever the profile held. That is more than the offer costs, so only the moving banner can
    // be the reason for the refusal.
    InitScript::Instance->AddCoins(100 - InitScript::Coins);
    Menu("CanvasGlobal/PreFailed").BuyFailed(Buy());
    EXPECT_EQ(InitScript::Coins, 100);
    EXPECT_EQ(lm().Limit, 0);
}

TEST_F(FailedOfferTest, TooFewGemsOpensTheGemShopAndKeepsWaiting) {
    RunOutOfLimit();
    WaitForDecision();
    InitScript::Instance->AddCoins(5 - InitScript::Coins);
    // With 5 gems the purchase fails without taking any: the shop opens, and the banner stays
    // halted so that the player can still decide.
    Menu("CanvasGlobal/PreFailed").BuyFailed(Buy());
    RunSeconds(1);
    EXPECT_TRUE(IsOpen("CanvasGlobal/GemsShop"));
    EXPECT_TRUE(IsOpen("CanvasGlobal/PreFailed"));
    EXPECT_EQ(Banner().speed, 0);
    EXPECT_EQ(InitScript::Coins, 5);
    EXPECT_EQ(lm().gameStatus(), GameState::PreFailed);
}

TEST_F(FailedOfferTest, ContinuingAddsMovesOrSecondsByLimitKind) {
    for (game::LIMIT limit : {game::LIMIT::MOVES, game::LIMIT::TIME}) {
        RunOutOfLimit();
        // Switched only after the offer has come up, so both rounds reach it by the same last move
        // and differ just in what the purchase adds.
        lm().limitType = limit;
        WaitForDecision();
        InitScript::Instance->AddCoins(20 - InitScript::Coins);
        Menu("CanvasGlobal/PreFailed").BuyFailed(Buy());
        EXPECT_EQ(InitScript::Coins, 20 - lm().FailedCost);
        EXPECT_EQ(lm().Limit, limit == game::LIMIT::TIME ? lm().ExtraFailedSecs : lm().ExtraFailedMoves);
        EXPECT_EQ(lm().gameStatus(), GameState::Playing);
        RunSeconds(1);
        EXPECT_FALSE(IsOpen("CanvasGlobal/PreFailed"));
        EXPECT_EQ(lm().gameStatus(), GameState::Playing) << "the banner's end must not end the level";
        lm().SetGameStatus(GameState::Map);
        RunSeconds(0.2);
    }
}

TEST_F(FailedOfferTest, GivingUpEndsTheLevel) {
    RunOutOfLimit();
    WaitForDecision();
    Menu("CanvasGlobal/PreFailed").GiveUp();
    RunSeconds(1);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuFailed"));
}

TEST_F(MenusTest, LevelCompleteCountsTheScoreUpInStepsOf500) {
    game::LevelManager::Score = 1250;
    lm().stars = 0;
    // Not the fixture's Open, whose half second would swallow the first values of the count.
    AnimationManager::Open(Object("CanvasGlobal/MenuComplete"));
    auto* label = Object("CanvasGlobal/MenuComplete/Image/Score").GetComponent<engine::Text>();
    std::vector<std::string> shown;
    for (int frame = 0; frame < 60; ++frame) {
        engine::Engine::Get().RunFrame();
        // Only changes are recorded, so a value held for several frames appears once. For 1250 the
        // last step would reach 1500 and is cut to the score itself.
        if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
    }
    // The label starts at "0" before the count begins; the count itself starts at 0 again.
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "500", "1000", "1250"}));
}

TEST_F(MenusTest, LevelCompleteShowsTheEarnedStarsOneByOne) {
    lm().stars = 2;
    AnimationManager::Open(Object("CanvasGlobal/MenuComplete"));
    RunSeconds(0.4);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuComplete/Image/Star1"));
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuComplete/Image/Star2"));
    // One second after opening, the second star has joined the first. The third stays hidden
    // because only two were earned.
    RunSeconds(0.6);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuComplete/Image/Star2"));
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuComplete/Image/Star3"));
}

TEST_F(MenusTest, BackKeyClosesTheGemShopButNotLevelComplete) {
    // A state whose back key the game flow leaves alone (on the map it would leave for "main").
    lm().GameStatus = GameState::Win;
    Open("CanvasGlobal/GemsShop");
    PressBack();
    EXPECT_FALSE(IsOpen("CanvasGlobal/GemsShop"));
    Open("CanvasGlobal/MenuComplete");
    PressBack();
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuComplete"));
}

TEST_F(MenusTest, SoundSwitchStoresTheChannelAndShowsTheSlash) {
    Open("CanvasGlobal/Settings");
    auto& off = Object("CanvasGlobal/Settings/Image/Sound/SoundOff");
    EXPECT_FALSE(off.activeSelf());
    Menu("CanvasGlobal/Settings").SoundOff(off);
    EXPECT_TRUE(off.activeSelf());
    EXPECT_EQ(store().GetInt("Sound", -1), 0);
    // The same handler switches both ways: the first call stored 0 and showed the slash, this one
    // stores 1 and hides it.
    Menu("CanvasGlobal/Settings").SoundOff(off);
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(store().GetInt("Sound", -1), 1);
}

TEST_F(MenusTest, MenuFailedTicksTheGoalsMet) {
    PlayLevel(1);
    // Exactly the first star's score, so the boundary itself counts as met. It is read after
    // PlayLevel so that it belongs to the loaded level.
    game::LevelManager::Score = lm().star1;
    lm().SetGameStatus(GameState::GameOver);
    RunSeconds(0.6);
    ASSERT_TRUE(IsOpen("CanvasGlobal/MenuFailed"));
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuFailed/Image/TargetCheck2"));
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuFailed/Image/TargetUnCheck2"));
}

}  // namespace
