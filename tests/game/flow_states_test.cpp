// The entry work of every state write, level preparation and the next-level bookkeeping.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "game/board/square.h"
#include "game/core/boost_icon.h"
#include "tests/support/game_fixture.h"

using game::GameState;
using game::LevelManager;

namespace {

// Replaces the manager's hooks with recorders that append to one list, so a test can check which
// outside calls a state write makes and also their order.
class FlowStatesTest : public GameTest {
protected:
    void SetUp() override {
        // Must run first, because the hooks and the camera below belong to the manager that the
        // scene provides.
        GameTest::SetUp();
        // What the flow asks of the profile, the ads and the audio, in order; its own parts
        // (board, goals, boosts) are watched in the scene.
        auto& h = lm().hooks;
        h.checkAdsEvents = [this](GameState s) { calls.push_back(std::string("ads:") + game::GameStateName(s)); };
        h.adLogic = [this] { calls.push_back("adLogic"); };
        h.playMusic = [this](int track) { calls.push_back("music:" + std::to_string(track)); };
        h.playSound = [this](const std::string& name, int entry) {
            calls.push_back(name + ":" + std::to_string(entry));
        };
        h.storeDateOfExit = [this] { calls.push_back("dateOfExit"); };
        h.setProfileOpenLevel = [this](int level) { calls.push_back("openLevel:" + std::to_string(level)); };
        camera = lm().GetComponent<engine::Camera>();
    }
    // For tests that care whether a call was made but not about its place among the others.
    bool Called(const std::string& name) const { return std::find(calls.begin(), calls.end(), name) != calls.end(); }

    std::vector<std::string> calls;
    engine::Camera* camera = nullptr;
};

// A blocks level: 6 x 5, two single and one double block layer, 25 moves.
constexpr const char* kBlocksLevel =
    "MODE 3\nSIZE 6/5\nLIMIT 0/25\nCOLOR LIMIT 5\nSTARS 100/200/300\n"
    "10 10 10 10 10 10\n10 20 10 10 50 10\n10 10 10 10 10 10\n10 10 20 10 10 10\n10 10 10 10 10 10\n";

TEST_F(FlowStatesTest, PrepareGameResetsTheLevelReadsItsFileAndOpensTheGoalBanner) {
    SetLevelText(2, kBlocksLevel);
    // From here to the start of the level, leftovers of an earlier level are put in place. Each
    // differs from its reset value, since otherwise a reset that was skipped would go unnoticed.
    LevelManager::Score = 777;
    lm().stars = 2;
    lm().moveID = 9;
    lm().ingrCountTarget = {3, 4};
    lm().collectItems = {game::CollectItems::Item2, game::CollectItems::Item3};
    LevelManager::DragBlocked = true;
    lm().SetActivatedBoost(lm().InGameBoosts[3].get());
    // The panels are switched on for the same reason: preparation has to hide them, and
    // WaitForPopup later shows the one that fits the goal.
    for (const char* panel : {"Blocks", "Ingredients", "ScoreTarget"})
        Object(std::string("Level/Canvas/Targets/") + panel).SetActive(true);
    StartLevel(2);

    EXPECT_EQ(lm().gameStatus(), GameState::PrepareGame);
    EXPECT_EQ(lm().passLevelCounter, 1);
    EXPECT_EQ(LevelManager::Score, 0);
    EXPECT_EQ(lm().stars, 0);
    EXPECT_EQ(lm().moveID, 0);
    EXPECT_EQ(lm().ingrCountTarget, (std::array<int, 2>{0, 0}));
    EXPECT_EQ(lm().collectItems[0], game::CollectItems::None);
    EXPECT_EQ(lm().currentLevel, 2);
    EXPECT_EQ(lm().target, game::Target::BLOCKS);
    EXPECT_EQ(lm().maxCols, 6);
    // Layers are counted, not cells: the two cells marked 20 give one each and the cell marked 50
    // gives two, so three cells make 4.
    EXPECT_EQ(lm().TargetBlocks, 4);
    EXPECT_EQ(lm().Limit, 25);
    EXPECT_TRUE(IsOpen("Level/Canvas/PrePlay"));
    EXPECT_FALSE(Object("LevelsMap").activeSelf());
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay"));
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8.2f);
    EXPECT_EQ(camera->transform().position(), (engine::Vec3{0, 0, -10}));
    // Compares the whole list, so an additional call or another order fails too. The ad pacing is
    // asked first, before the entry work.
    EXPECT_EQ(calls, (std::vector<std::string>{"ads:PrepareGame", "music:1", "dateOfExit"}));

    EXPECT_EQ(lm().activatedBoost.get(), nullptr) << "the armed boost is dropped";
    EXPECT_FALSE(LevelManager::DragBlocked);
    // Six columns by five rows give 30 places, all still empty: preparation only sizes the board,
    // and its cells are made on WaitForPopup.
    EXPECT_EQ(lm().squaresArray.size(), 30u);
    EXPECT_TRUE(std::all_of(lm().squaresArray.begin(), lm().squaresArray.end(), [](auto& s) { return !s; }));
    for (const char* panel : {"Blocks", "Ingredients", "ScoreTarget"}) {
        EXPECT_FALSE(Object(std::string("Level/Canvas/Targets/") + panel).activeSelf()) << panel;
    }
    EXPECT_TRUE(lm().InGameBoosts[0]->gameObject().activeSelf()) << "a moves level shows the extra moves";
    EXPECT_FALSE(lm().InGameBoosts[1]->gameObject().activeSelf());
}

TEST_F(FlowStatesTest, WaitForPopupBuildsTheBoardAndTheEntryEndsInPlayingOneSecondLater) {
    int loaded = 0;
    LevelManager::OnLevelLoaded.push_back([&] { ++loaded; });
    StartLevel(1);
    // Drops the calls of the preparation, so that the next comparison sees those of WaitForPopup
    // alone.
    calls.clear();
    // Written directly instead of waiting for the banner, which gives the one-second entry
    // measured below a known start.
    lm().SetGameStatus(GameState::WaitForPopup);
    EXPECT_EQ(calls, (std::vector<std::string>{"ads:WaitForPopup"}));
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(Object("GameField").activeSelf());
    // The null test comes first because places without a square may be empty pointers. Places of
    // type NONE are holes in the board and do not count as cells.
    const auto cells = std::count_if(lm().squaresArray.begin(), lm().squaresArray.end(),
                                     [](auto& s) { return s && s->type != game::SquareTypes::NONE; });
    const auto pieces = std::count_if(lm().squaresArray.begin(), lm().squaresArray.end(),
                                      [](auto& s) { return s && s->item; });
    EXPECT_GT(cells, 40);
    EXPECT_EQ(pieces, cells) << "every cell of the board holds a piece";
    EXPECT_TRUE(Object("Level/Canvas/Targets/ScoreTarget").activeSelf()) << "a score level's goal";
    EXPECT_TRUE(Object("Level/Canvas/ScoreBar/Fill").activeSelf());
    const int limit = lm().Limit;

    // The two waits enclose the change: still waiting after 0.95 seconds, playing after 1.05.
    RunSeconds(0.95);
    EXPECT_EQ(lm().gameStatus(), GameState::WaitForPopup);
    RunSeconds(0.1);
    EXPECT_EQ(lm().gameStatus(), GameState::Playing);
    // Taken once play has begun, so only a hint found during the next three seconds can satisfy
    // the search.
    const size_t mark = engine::Log::Mark();
    RunSeconds(3);
    EXPECT_TRUE(engine::Log::ContainsSince(mark, "hint: the piece at")) << "play starts the possible-move search";
    EXPECT_EQ(lm().Limit, limit) << "a moves level's limit does not run with the clock";
}

TEST_F(FlowStatesTest, EveryWriteAsksTheAdPacingAndRunsTheEntryWorkAgain) {
    lm().SetGameStatus(GameState::Pause);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    lm().SetGameStatus(GameState::Playing);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Writes the state that is already set. The third entry in the list shows that an equal value
    // is not skipped.
    lm().SetGameStatus(GameState::Playing);
    EXPECT_EQ(calls, (std::vector<std::string>{"ads:Pause", "ads:Playing", "ads:Playing"}));

    // Without this the calls of the three writes above would be added to the seven counted below.
    calls.clear();
    for (GameState quiet :
         {GameState::Highscore, GameState::WaitAfterClose, GameState::BlockedGame, GameState::Tutorial,
          GameState::PreTutorial, GameState::WaitForPotion, GameState::RegenLevel}) {
        lm().SetGameStatus(quiet);
    }
    // Seven writes and seven calls leave room for the ad pacing's one call per write and nothing
    // else.
    EXPECT_EQ(calls.size(), 7u) << "states without entry work only ask the ad pacing";
}

TEST_F(FlowStatesTest, ResultStatesOpenTheirMenusAndAskForAnInterstitial) {
    lm().SetGameStatus(GameState::Win);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuComplete"));
    // The order matters as well: the pacing is asked, then the sound plays, and the interstitial
    // is requested last.
    EXPECT_EQ(calls, (std::vector<std::string>{"ads:Win", "complete:1", "adLogic"}));

    calls.clear();
    lm().SetGameStatus(GameState::GameOver);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuFailed"));
    EXPECT_EQ(calls, (std::vector<std::string>{"ads:GameOver", "adLogic"}));

    calls.clear();
    // The flag works once. The GameOver write reads it, leaves out the interstitial and clears it,
    // so a later loss asks for one again.
    lm().GoingToMap = true;
    lm().SetGameStatus(GameState::GameOver);
    EXPECT_FALSE(lm().GoingToMap);
    EXPECT_EQ(calls, (std::vector<std::string>{"ads:GameOver"})) << "leaving for the map shows no interstitial";

    calls.clear();
    lm().SetGameStatus(GameState::PreFailed);
    EXPECT_TRUE(IsOpen("CanvasGlobal/PreFailed"));
    lm().SetGameStatus(GameState::PreWinAnimations);
    // Neither of these states plays a sound or requests an interstitial; that is left to Win and
    // GameOver.
    EXPECT_EQ(calls, (std::vector<std::string>{"ads:PreFailed", "ads:PreWinAnimations"}));
    EXPECT_TRUE(Object("Level/Canvas/CompleteLabel").activeSelf()) << "the end of the level has begun";
}

TEST_F(FlowStatesTest, MapShowsTheMapAndHidesTheBoard) {
    PlayLevel(1);
    // Adds a child by hand, so the field is certain to hold something that the change to the map
    // has to remove.
    engine::GameObject::Create("Cell", &Object("GameField"));
    lm().SetGameStatus(GameState::Map);
    EXPECT_TRUE(Object("LevelsMap").activeSelf());
    EXPECT_FALSE(Object("Level").activeSelf());
    EXPECT_FALSE(Object("GameField").activeSelf());
    EXPECT_FLOAT_EQ(camera->orthographicSize, 5.3f);
    // Destroyed objects leave the hierarchy only when a frame ends, so the children are counted
    // after running one.
    engine::Engine::Get().RunFrame();
    EXPECT_EQ(Object("GameField").transform.childCount(), 0) << "the previous board is destroyed";
}

TEST_F(FlowStatesTest, PrePlayNextLevelSelectsTheNextLevelAndOpensItsMenuOneSecondLater) {
    PlayLevel(2);
    calls.clear();
    // The number, the flag and the map are expected at once, within this write. Only the menu
    // comes later: it is closed after 0.9 seconds and open after 1.1.
    lm().SetGameStatus(GameState::PrePlayNextLevel);
    EXPECT_EQ(store().GetInt("OpenLevel"), 3);
    EXPECT_EQ(LevelManager::PreviousLevel, 2);
    EXPECT_TRUE(LevelManager::fromLevelComplete);
    EXPECT_EQ(lm().currentLevel, 3);
    EXPECT_TRUE(Called("openLevel:3"));
    EXPECT_TRUE(Object("LevelsMap").activeSelf());
    RunSeconds(0.9);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay"));
    RunSeconds(0.2);
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPlay"));
}

TEST_F(FlowStatesTest, StoredLevelZeroPlaysLevelOne) {
    StartLevel(0);
    EXPECT_EQ(lm().currentLevel, 1);
    EXPECT_EQ(lm().gameStatus(), GameState::PrepareGame);
}

TEST_F(FlowStatesTest, OpenLevelTestPreparesTheStoredLevelInsteadOfShowingTheMap) {
    for (GameState entry : {GameState::Map, GameState::PrePlayNextLevel}) {
        // Both values are stored again for each entry, because the preparation sets the request
        // back to 0.
        store().SetInt("OpenLevel", 2);
        store().SetInt("OpenLevelTest", 1);
        lm().SetGameStatus(entry);
        EXPECT_EQ(lm().gameStatus(), GameState::PrepareGame) << game::GameStateName(entry);
        EXPECT_EQ(lm().currentLevel, 2);
        // The next-level step would have made this 3, so 2 shows that PrePlayNextLevel turned to
        // the request before doing that step.
        EXPECT_EQ(store().GetInt("OpenLevel"), 2) << "no next-level bookkeeping";
        EXPECT_EQ(store().GetInt("OpenLevelTest"), 0);
        EXPECT_FALSE(Object("LevelsMap").activeSelf());
    }
}

TEST_F(FlowStatesTest, BackKeyPausesInPlayAndGoesHomeFromTheMap) {
    // Queues press and release together and runs a few frames, so that the key is up again before
    // the next press.
    auto pressEscape = [&] {
        engine::PlatformEvent e;
        e.kind = engine::PlatformEvent::Kind::KeyDown;
        e.key = "Escape";
        platform.Queue(e);
        e.kind = engine::PlatformEvent::Kind::KeyUp;
        platform.Queue(e);
        RunSeconds(0.05);
    };
    PlayLevel(1);
    pressEscape();
    EXPECT_TRUE(IsOpen("CanvasGlobal/MenuPause"));
    // Closed by hand, so that a menu seen after the next press could only have been opened by that
    // press.
    Object("CanvasGlobal/MenuPause").SetActive(false);

    lm().SetGameStatus(GameState::Pause);
    // With the game already paused the key must do nothing: no menu opens and the scene stays.
    pressEscape();
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPause"));
    EXPECT_EQ(engine::Engine::Get().ActiveSceneName(), "game");

    // On the map with the pre-level menu up, the press closes the menu and nothing more.
    lm().SetGameStatus(GameState::Map);
    Object("CanvasGlobal/MenuPlay").SetActive(true);
    RunSeconds(0.5);
    pressEscape();
    RunSeconds(0.5);
    EXPECT_FALSE(IsOpen("CanvasGlobal/MenuPlay"));
    EXPECT_EQ(engine::Engine::Get().ActiveSceneName(), "game");

    // The same key again, now with no menu in the way, leaves the map for the main scene. The
    // first press was used up by closing the menu.
    pressEscape();
    EXPECT_EQ(engine::Engine::Get().ActiveSceneName(), "main");
}

}  // namespace
