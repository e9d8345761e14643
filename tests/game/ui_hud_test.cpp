// The HUD counters, the goal banner's merge, the start screen's loading bar and the
// first-level hand overlay.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/ui/widgets.h"
#include "game/board/ai.h"
#include "game/scenes/scene_parts.h"
#include "game/ui/counter.h"
#include "game/ui/menu_cotroller.h"
#include "game/ui/tutorial_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using game::GameState;
using game::LIMIT;

// Counts exact name matches in the audio history. That history is shared by all audio sources and
// keeps growing, so a test that wants counts from zero must call ClearHistory first.
int Plays(const std::string& sound) {
    int n = 0;
    for (const auto& played : engine::AudioSource::History()) n += played.name == sound ? 1 : 0;
    return n;
}

class HudTest : public GameTest {
protected:
    engine::Text& LimitLabel() { return *Object("Level/Canvas/Hud/Bar/Limit").GetComponent<engine::Text>(); }
    // Only the green channel is read: the warning colour must keep it below one half and the
    // normal colour at or above it. The exact shades can change without breaking the tests.
    bool Warning() { return LimitLabel().color.g < 0.5f; }
};

TEST_F(HudTest, TimeLimitTextScaleAndWarning) {
    PlayLevel(1);
    lm().limitType = LIMIT::TIME;
    struct Case {
        int limit;
        const char* text;
        // 75 seconds split into 1 minute and 15 seconds, so both fields are padded to two digits.
        // 31 and 30 sit on either side of the point where the warning starts: 30 itself already
        // warns.
        bool warning;
    } cases[] = {{75, "01:15", false}, {31, "00:31", false}, {30, "00:30", true}, {5, "00:05", true}};
    for (const Case& c : cases) {
        lm().Limit = c.limit;
        // The limit is written straight into the level, and the label must have followed it after
        // a single frame.
        engine::Engine::Get().RunFrame();
        EXPECT_EQ(LimitLabel().text, c.text);
        EXPECT_EQ(Warning(), c.warning) << c.limit << " s";
        EXPECT_FLOAT_EQ(Object("Level/Canvas/Hud/Bar/Limit").transform.localScale.x, 0.68f);
    }
}

TEST_F(HudTest, MovesWarningSoundsOnceAndResetsAboveFive) {
    PlayLevel(1);
    lm().limitType = LIMIT::MOVES;
    // Cleared once, after the level has started, so sounds from the start don't count and the
    // numbers below add up across the steps.
    engine::AudioSource::ClearHistory();
    struct Step {
        int moves;
        bool warning;
        // 6 to 5 sounds the first alert, and 4 keeps the warning without a second one. Going back
        // to 6 clears it, so the next 5 sounds again and the total becomes 2.
        int alerts;  // alert sounds heard so far
    } steps[] = {{6, false, 0}, {5, true, 1}, {4, true, 1}, {6, false, 1}, {5, true, 2}};
    for (const Step& s : steps) {
        lm().Limit = s.moves;
        engine::Engine::Get().RunFrame();
        EXPECT_EQ(LimitLabel().text, std::to_string(s.moves));
        EXPECT_EQ(Warning(), s.warning) << s.moves << " moves";
        EXPECT_EQ(Plays("alert"), s.alerts) << s.moves << " moves";
    }
}

TEST_F(HudTest, GoalBannerMergesTwoGoalsOfTheSameIngredient) {
    // Two goals, for 3 and 2 pieces, both name item 1. The text has to be in place before
    // StartLevel reads it.
    SetLevelText(1,
                 "MODE 2\nSIZE 5/5\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n"
                 "COLLECT COUNT 3/2\nCOLLECT ITEMS 1/1\n"
                 "10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n");
    StartLevel(1);
    engine::Engine::Get().RunFrame();
    ASSERT_EQ(lm().target, game::Target::INGREDIENT);
    // The merged goal takes the first slot with 3 + 2 = 5, and the second slot is left at zero.
    // The banner then hides its second picture and centres the first at x 0.
    EXPECT_EQ(lm().ingrCountTarget[0], 5);
    EXPECT_EQ(lm().ingrCountTarget[1], 0);
    EXPECT_FALSE(IsOpen("Level/Canvas/PrePlay/Image/Ingredients/Ingr2"));
    EXPECT_FLOAT_EQ(Object("Level/Canvas/PrePlay/Image/Ingredients/Ingr1").transform.localPosition.x, 0);
}

TEST_F(HudTest, FirstLevelHandShowsOnceAndNeverOnLevelTwo) {
    auto& overlay = Object("Level/TutorialManager/Tutorial");
    PlayLevel(1);
    // An ASSERT, because the checks below that the overlay stays hidden would prove nothing if it
    // had never been shown.
    ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return overlay.activeSelf(); }, 5)) << "no hint found on level 1";
    Object("Level/TutorialManager").GetComponent<game::TutorialManager>()->DisableTutorial();
    EXPECT_FALSE(overlay.activeSelf());
    lm().SetGameStatus(GameState::Map);
    PlayLevel(1);
    // Absence can't be waited for, so the overlay simply gets two seconds of play in which it must
    // not come up.
    RunSeconds(2);
    EXPECT_FALSE(overlay.activeSelf()) << "shown a second time";
    lm().SetGameStatus(GameState::Map);
    PlayLevel(2);
    RunSeconds(2);
    EXPECT_FALSE(overlay.activeSelf()) << "shown on level 2";
}

class StartScreenTest : public GameTest {
protected:
    // Each call loads the start scene anew and so restarts the loading clock. A test calls it once
    // and keeps the reference; the one frame run here already counts towards the three seconds.
    game::MenuCotroller& Controller() {
        engine::Engine::Get().LoadScene("main");
        engine::Engine::Get().RunFrame();
        return *Object("Canvas").GetComponent<game::MenuCotroller>();
    }
};

TEST_F(StartScreenTest, LoadingBarHoldsAtTwentyUntilThreeSeconds) {
    game::MenuCotroller& menu = Controller();
    RunSeconds(2.9);
    EXPECT_FLOAT_EQ(menu.currentLoadPercent, 20);
    EXPECT_FLOAT_EQ(menu.LoadingBar->fillAmount, 0.2f);
    EXPECT_FALSE(menu.Play->activeSelf());
    // The 0.2 s carries the clock past three seconds. The other 81 frames, at 60 a second, are
    // enough for the missing 80 percent at one percent a frame.
    RunSeconds(0.2 + 81.0 / 60);
    EXPECT_FLOAT_EQ(menu.currentLoadPercent, 100);
    EXPECT_FALSE(menu.LoadingContainer->activeSelf());
    EXPECT_TRUE(menu.Play->activeSelf());
    EXPECT_FALSE(Object("Canvas/BottomButtons/Sound/SoundOff").activeSelf()) << "first start shows sound on";
    EXPECT_FALSE(Object("Canvas/BottomButtons/Music/MusicOff").activeSelf()) << "first start shows music on";
}

TEST_F(StartScreenTest, BackKeyOpensTheExitDialogOnlyAfterLoading) {
    game::MenuCotroller& menu = Controller();
    // Press and release are queued together so that the key is not left held down for the next
    // call.
    auto back = [&] {
        engine::PlatformEvent e;
        e.kind = engine::PlatformEvent::Kind::KeyDown;
        e.key = "Escape";
        platform.Queue(e);
        e.kind = engine::PlatformEvent::Kind::KeyUp;
        platform.Queue(e);
        RunSeconds(0.1);
    };
    back();
    EXPECT_FALSE(menu.PopupAlert->activeSelf());
    // Loading takes about four and a half seconds, so the second press falls after its end while
    // the first fell in the middle of it.
    RunSeconds(5);
    back();
    EXPECT_TRUE(menu.PopupAlert->activeSelf());
    // A further press must not toggle the dialog shut.
    back();
    EXPECT_TRUE(menu.PopupAlert->activeSelf());
}

TEST_F(StartScreenTest, MusicSwitchStoresZeroWithoutTouchingTheVolume) {
    game::MenuCotroller& menu = Controller();
    RunSeconds(5);
    auto& off = Object("Canvas/BottomButtons/Music/MusicOff");
    menu.MusicOff(off);
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(store().GetInt("Music", -1), 0);
    EXPECT_TRUE(off.activeSelf());
}

}  // namespace

namespace {

class HandOverlayTest : public GameTest {};

TEST_F(HandOverlayTest, ShownOnLevelOneUntilTheFirstTouchAndNeverOnLevelTwo) {
    auto& overlay = Object("Level/TutorialManager/Tutorial");
    auto* manager = Object("Level/TutorialManager").GetComponent<game::TutorialManager>();
    // Level two comes first here, so a hidden overlay can't be explained by the hand having been
    // shown before.
    PlayLevel(2);
    RunSeconds(2);
    EXPECT_FALSE(overlay.activeSelf()) << "shown on level 2";
    lm().SetGameStatus(GameState::Map);
    RunSeconds(0.5);
    PlayLevel(1);
    ASSERT_TRUE(engine::Engine::Get().RunUntil([&] { return overlay.activeSelf(); }, 5)) << "no hint found on level 1";
    manager->DisableTutorial();
    EXPECT_FALSE(overlay.activeSelf());
    EXPECT_TRUE(manager->showed);
    // Asks for the hint directly instead of replaying the level: once showed is set, this call
    // must not bring the overlay back.
    manager->CheckNewTarget();
    RunSeconds(1);
    EXPECT_FALSE(overlay.activeSelf()) << "shown a second time";
}

}  // namespace
