// The level map on a generated map of twelve levels: the lock rule, refresh, results,
// selection with its "LastUnlock" rule, and the avatar's teleports and walks.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "game/map/levels_map.h"
#include "game/map/levels_map_builder.h"
#include "game/map/map_camera.h"
#include "game/map/map_level.h"
#include "game/map/map_progress_manager.h"
#include "game/map/waypoints_mover.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Log;
using game::LevelsMap;
using game::MapLevel;

namespace {

// LevelsMap keeps its events in static members, so handlers would outlive the test that added them
// and be called with references to locals that are gone. They are cleared before and after each
// test. The store is opened in memory each time, so every test starts as a fresh player and writes
// the stars it needs before it builds the map.
class MapTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng().Store().OpenInMemory();
        LevelsMap::LevelSelected.Clear();
        LevelsMap::LevelReached.Clear();
        LevelsMap::OverrideMapProgressManager(nullptr);
    }
    void TearDown() override {
        LevelsMap::LevelSelected.Clear();
        LevelsMap::LevelReached.Clear();
        EngineTest::TearDown();
    }

    // Camera, "CanvasGlobal" with closed menus, and the map generated for `levels` levels.
    void BuildMap(int levels = 12) {
        eng().BeginBatch();
        GameObject& camera = GameObject::Create("Main Camera");
        camera.SetTag("MainCamera");
        camera.transform.localPosition = {0, 0, -10};
        camera.AddComponent<engine::Camera>().orthographicSize = 5.3f;
        GameObject& canvasGlobal = GameObject::Create("CanvasGlobal");
        // The map looks at whether a menu is open when it decides about storing "LastUnlock", so
        // the menus have to exist, closed, before a level is selected.
        for (const char* menu : {"MenuPlay", "GemsShop", "LiveShop"})
            GameObject::Create(menu, &canvasGlobal).SetActive(false);
        mapObject = &GameObject::Create("LevelsMap");
        game::BuildLevelsMap(*mapObject, levels);
        eng().EndBatch();
        eng().RunFrame();
    }
    LevelsMap& map() { return *LevelsMap::Instance(); }
    MapLevel& node(int n) { return *map().GetLevel(n); }
    // Writes past the map, straight to the store. Nodes that already exist do not follow until the
    // map is refreshed, for example by Reopen.
    void Stars(int level, int stars) { eng().Store().SetInt(game::KeyStoreMapProgressManager::LevelKey(level), stars); }
    int StoredStars(int level) { return eng().Store().GetInt(game::KeyStoreMapProgressManager::LevelKey(level), 0); }
    engine::Vec3 Avatar() { return map().WaypointsMover->transform().position(); }
    engine::Vec3 Pivot(int n) { return node(n).PathPivot->transform.position(); }
    // Switching the object off and on makes the map refresh as it does when the player returns to
    // it; the nodes and the avatar are up to date when this returns, without a frame in between.
    void Reopen() {
        mapObject->SetActive(false);
        mapObject->SetActive(true);
    }
    GameObject* mapObject = nullptr;
};

// Three digits are a minimum width, not a limit: 1234 keeps all four. The keys name saved
// progress, so a change in their form would lose the stars players already have.
TEST_F(MapTest, LevelKeysAreZeroFilledToThreeDigits) {
    EXPECT_EQ(game::KeyStoreMapProgressManager::LevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(game::KeyStoreMapProgressManager::LevelKey(42), "Level.042.StarsCount");
    EXPECT_EQ(game::KeyStoreMapProgressManager::LevelKey(1234), "Level.1234.StarsCount");
}

// A level from 2 up is locked when the level before it has no stars. The rule reads the store
// alone, so no map is built here. In the last case level 5 has 3 stars of its own but level 4 has
// none, and 5 stays locked.
TEST_F(MapTest, LockRuleLooksOnlyAtThePreviousLevel) {
    struct Case {
        std::map<int, int> stored;
        int level;
        bool locked;
    };
    const std::vector<Case> cases = {
        {{}, 1, false},                              // the first level is always open
        {{}, 0, false},                              // below 2 is never locked
        {{}, 2, true},                               // fresh profile
        {{{1, 1}}, 2, false}, {{{2, 3}}, 3, false},  // level 1 unplayed does not matter
        {{{1, 3}}, 3, true},                         // only the previous level counts
        {{{5, 3}}, 5, true},                         // the level's own stars do not unlock it
    };
    for (const Case& c : cases) {
        // Without this the stars of one case would unlock levels in the next.
        eng().Store().DeleteAll();
        for (auto [level, stars] : c.stored) Stars(level, stars);
        eng().Store().SetInt("LastUnlock", 9);  // plays no part
        EXPECT_EQ(LevelsMap::IsLevelLocked(c.level), c.locked) << "level " << c.level;
    }
}

TEST_F(MapTest, FreshProfileShowsLevelOneCurrentWithTheAvatarAndCameraOnIt) {
    BuildMap();
    EXPECT_TRUE(Log::Contains("UpdateMapLevels() called, count = 12"));
    EXPECT_FALSE(node(1).IsLocked);
    EXPECT_TRUE(node(1).Current->activeSelf());
    EXPECT_FALSE(node(1).PictureShown());
    EXPECT_FALSE(node(1).Star1->activeSelf());
    for (int n = 2; n <= 12; ++n) {
        EXPECT_TRUE(node(n).IsLocked) << n;
        EXPECT_TRUE(node(n).Lock->activeSelf()) << n;
        EXPECT_FALSE(node(n).Current->activeSelf()) << n;
    }
    EXPECT_EQ(Avatar(), Pivot(1));
    EXPECT_EQ(map().CharacterLevel, &node(1));
    // Level 1 sits low on the first tile, so the camera rests on the bottom bound.
    auto* camera = engine::Camera::main();
    game::MapCamera* mapCamera = mapObject->GetComponentInChildren<game::MapCamera>();
    // The camera goes to the avatar's position as far as the bounds allow. The next check tells
    // which bound holds it: the centre is half the view's height, 5.3, above the bottom, so the
    // view's lower edge lies right on it.
    EXPECT_EQ(camera->transform().position().xy(), mapCamera->ApplyBounds(Avatar().xy()));
    EXPECT_FLOAT_EQ(camera->transform().position().y, mapCamera->Bounds.min().y + 5.3f);
}

// The solid-star plates are made only when a map switches to them, and then show the stars won.
TEST_F(MapTest, SolidStarsAppearOnDemandWithTheStarsWon) {
    Stars(1, 2);
    BuildMap(3);
    // Code that uses the plates must expect null here until the map has been switched to solid
    // stars once.
    EXPECT_EQ(node(1).SolidStarsHoster, nullptr);
    map().SetStarsType(game::StarsType::Solid);
    ASSERT_NE(node(1).SolidStarsHoster, nullptr);
    EXPECT_TRUE(node(1).SolidStarsHoster->activeSelf());
    EXPECT_FALSE(node(1).StarsHoster->activeSelf());
    // One plate stands for the whole count, so exactly one of the four is shown: number 2 for two
    // stars, and number 0 on level 2, which has none.
    EXPECT_TRUE(node(1).SolidStars2->activeSelf());
    for (GameObject* other : {node(1).SolidStars0, node(1).SolidStars1, node(1).SolidStars3})
        EXPECT_FALSE(other->activeSelf());
    EXPECT_TRUE(node(2).SolidStars0->activeSelf());
    // Switching back hides the plates but keeps them.
    map().SetStarsType(game::StarsType::Separated);
    EXPECT_FALSE(node(1).SolidStarsHoster->activeSelf());
    EXPECT_TRUE(node(1).StarsHoster->activeSelf());
}

TEST_F(MapTest, CompleteLevelRefusesLockedLevelsAndBadCountsAndNeverLowersStars) {
    BuildMap();
    // Level 2 has no stars yet, so level 3 is still locked and the result is refused.
    LevelsMap::CompleteLevel(3, 2);
    EXPECT_TRUE(Log::Contains("Can't complete locked level 3."));
    EXPECT_EQ(StoredStars(3), 0);
    for (int bad : {0, 4}) {
        LevelsMap::CompleteLevel(1, bad);
        EXPECT_TRUE(Log::Contains(fmt::format("Can't complete level 1. Invalid stars count {}.", bad)));
    }
    // A refused result writes nothing, not even a zero that would create the key.
    EXPECT_FALSE(eng().Store().HasKey(game::KeyStoreMapProgressManager::LevelKey(1)));

    LevelsMap::CompleteLevel(1, 3);
    // A worse result after a better one leaves the 3 stars in place.
    LevelsMap::CompleteLevel(1, 1);
    EXPECT_EQ(StoredStars(1), 3);
    // Without a count one star is given. The call is accepted because level 1 was completed just
    // before.
    LevelsMap::CompleteLevel(2);
    EXPECT_EQ(StoredStars(2), 1);
    // The nodes follow at once; the avatar only at the next refresh.
    EXPECT_TRUE(node(3).Current->activeSelf());
    EXPECT_EQ(Avatar(), Pivot(1));
}

TEST_F(MapTest, WinningLevelFiveUnlocksSixAndTheAvatarJumpsThereOnTheNextOpening) {
    // Four levels won make level 5 the current one, so the avatar starts there and has to move
    // when the map is reopened.
    for (int n = 1; n <= 4; ++n) Stars(n, 3);
    BuildMap();
    int reached = 0;
    LevelsMap::LevelReached.Add([&](LevelsMap*, const game::LevelReachedEventArgs&) { ++reached; });
    Stars(5, 2);  // the profile's write when the level is won
    Reopen();
    EXPECT_TRUE(node(6).Current->activeSelf());
    EXPECT_TRUE(node(5).Star2->activeSelf());
    EXPECT_FALSE(node(5).Star3->activeSelf());
    EXPECT_TRUE(node(7).IsLocked);
    EXPECT_EQ(Avatar(), Pivot(6));
    EXPECT_EQ(reached, 0);  // the refresh's own placement is quiet

    // Takes effect within the call: the stars are gone and the avatar is back on level 1 before
    // any frame runs.
    LevelsMap::ClearAllProgress();
    EXPECT_EQ(StoredStars(3), 0);
    EXPECT_EQ(Avatar(), Pivot(1));
}

TEST_F(MapTest, SelectionStoresLastUnlockUnlessAMenuOpened) {
    Stars(1, 3);
    Stars(2, 1);
    BuildMap();
    map().IsConfirmationEnabled = true;
    std::vector<int> selected;
    bool handlerOpensMenu = false;
    // The event is raised before the map decides about "LastUnlock", which is how a handler that
    // opens a menu can stop the store. The flag is captured by reference, so the test can change
    // the handler's behaviour later.
    LevelsMap::LevelSelected.Add([&](LevelsMap* sender, const game::LevelReachedEventArgs& args) {
        EXPECT_EQ(sender, &map());
        selected.push_back(args.Number);
        if (handlerOpensMenu) GameObject::Find("CanvasGlobal/MenuPlay")->SetActive(true);
    });

    LevelsMap::OnLevelSelected(2);  // no key yet: stored without the "if" line
    EXPECT_TRUE(Log::Contains("Number 2"));
    EXPECT_FALSE(Log::Contains("if 2"));
    EXPECT_EQ(eng().Store().GetInt("LastUnlock"), 2);

    LevelsMap::OnLevelSelected(3);
    EXPECT_TRUE(Log::Contains("if 3"));
    EXPECT_EQ(eng().Store().GetInt("LastUnlock"), 3);

    handlerOpensMenu = true;
    LevelsMap::OnLevelSelected(1);
    // The number in this message is not that of the selected level, which is 1.
    EXPECT_TRUE(Log::Contains("Not to save 3"));
    EXPECT_EQ(eng().Store().GetInt("LastUnlock"), 3);

    LevelsMap::OnLevelSelected(4);  // locked: no event, nothing stored
    EXPECT_EQ(selected, (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(eng().Store().GetInt("LastUnlock"), 3);
    // With confirmation on, a selection only raises the event, and moving is left to others. The
    // avatar therefore still stands on 3, the first level without stars.
    EXPECT_EQ(Avatar(), Pivot(3));  // confirmation on: nobody moved
    EXPECT_FALSE(Log::Contains("IsConfirmationEnabled"));
}

TEST_F(MapTest, LockedNodesRefuseTheMoveWithTheTranslationsText) {
    BuildMap();
    // The two translation types differ in the wording of the refusal, "jump" for teleporting and
    // "go" for walking. Neither selection leaves a "LastUnlock" behind.
    map().TranslationType = game::TranslationType::Teleportation;
    LevelsMap::OnLevelSelected(7);
    EXPECT_TRUE(Log::Contains("Can't jump to locked level number 7."));
    map().TranslationType = game::TranslationType::Walk;
    LevelsMap::OnLevelSelected(8);
    EXPECT_TRUE(Log::Contains("Can't go to locked level number 8."));
    EXPECT_FALSE(eng().Store().HasKey("LastUnlock"));
    EXPECT_EQ(Avatar(), Pivot(1));
}

TEST_F(MapTest, TeleportRaisesLevelReachedAtOnce) {
    for (int n = 1; n <= 4; ++n) Stars(n, 1);
    BuildMap();
    map().TranslationType = game::TranslationType::Teleportation;
    std::vector<int> reached;
    LevelsMap::LevelReached.Add([&](LevelsMap*, const game::LevelReachedEventArgs& a) { reached.push_back(a.Number); });
    // The avatar starts on level 5. No frame runs between this call and the checks, so the
    // teleport and its event both happen inside it.
    LevelsMap::OnLevelSelected(2);
    EXPECT_EQ(reached, std::vector<int>{2});
    EXPECT_EQ(Avatar(), Pivot(2));
    EXPECT_TRUE(Log::Contains("IsConfirmationEnabled 2"));
}

TEST_F(MapTest, ASecondTapDuringAWalkDoesNotRedirectTheAvatar) {
    for (int n = 1; n <= 6; ++n) Stars(n, 2);
    BuildMap();
    map().TranslationType = game::TranslationType::Walk;
    std::vector<int> reached;
    LevelsMap::LevelReached.Add([&](LevelsMap*, const game::LevelReachedEventArgs& a) { reached.push_back(a.Number); });
    LevelsMap::OnLevelSelected(3);  // the avatar stands at 7 and walks down
    // CharacterLevel changes on arrival, not at the start of the walk, so during the walk it still
    // names the level the avatar left.
    EXPECT_EQ(map().CharacterLevel, &node(7));
    eng().RunFrames(5);
    // Level 5 is unlocked, so it is the walk under way that keeps the avatar from turning to it.
    LevelsMap::OnLevelSelected(5);
    EXPECT_TRUE(eng().RunUntil([&] { return !map().WaypointsMover->IsRunning(); }, 20));
    // Gives a second walk, had one been queued, time to show itself before the arrivals are
    // checked.
    eng().RunFrames(30);
    EXPECT_EQ(reached, std::vector<int>{3});
    EXPECT_EQ(map().CharacterLevel, &node(3));
}

TEST_F(MapTest, TappingANodeSelectsItAndDraggingFromItDoesNot) {
    Stars(1, 1);
    BuildMap();
    std::vector<int> selected;
    LevelsMap::LevelSelected.Add(
        [&](LevelsMap*, const game::LevelReachedEventArgs& a) { selected.push_back(a.Number); });
    engine::Vec2 at = engine::Camera::main()->WorldToScreenPoint(node(1).transform().position());
    using K = engine::PlatformEvent::Kind;
    platform.Queue({K::PointerDown, 0, at});
    eng().RunFrame();
    // The press alone enlarges the node; the selection and the return to normal size come with the
    // release.
    EXPECT_FLOAT_EQ(node(1).transform().localScale.x, node(1).ClickScale);
    platform.Queue({K::PointerUp, 0, at});
    eng().RunFrame();
    EXPECT_EQ(selected, std::vector<int>{1});
    EXPECT_FLOAT_EQ(node(1).transform().localScale.x, 1.0f);

    platform.Queue({K::PointerDown, 0, at});
    eng().RunFrame();
    // Moving 40 pixels with the button held turns the press into a drag, so the release that
    // follows selects nothing and the list still holds just the first tap.
    platform.Queue({K::PointerMove, 0, at + engine::Vec2(0, 40)});
    eng().RunFrame();
    platform.Queue({K::PointerUp, 0, at + engine::Vec2(0, 40)});
    eng().RunFrame();
    EXPECT_EQ(selected, std::vector<int>{1});
}

}  // namespace
