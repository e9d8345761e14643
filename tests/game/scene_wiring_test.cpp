// Every component the game places in its scenes, found where the real start-up attaches it,
// shown (or closed) on the screen it belongs to, and answering one real input or clock change.
// Each row starts the game afresh as `orchardia` does and gets to its screen as a player:
// the start screen; the map (interstitial closed, Play); or level 1 in play (its node, Play).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/time/wall_clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/ads/admob_ads.h"
#include "game/ads/ads_controller.h"
#include "game/ads/desktop_share_sink.h"
#include "game/ads/interstitial_ads_game_play.h"
#include "game/ads/interstitial_ads_home_scene.h"
#include "game/audio/music_base.h"
#include "game/audio/sound_base.h"
#include "game/board/ai.h"
#include "game/board/board_dump.h"
#include "game/board/board_player.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/boost_icon.h"
#include "game/core/level_manager.h"
#include "game/core/targets_progress_bar_script.h"
#include "game/map/level_button.h"
#include "game/map/levels_map.h"
#include "game/map/map_camera.h"
#include "game/map/map_level.h"
#include "game/map/path.h"
#include "game/map/scroll_snap_rect.h"
#include "game/map/waypoints_mover.h"
#include "game/playtest/scenario_runner.h"
#include "game/profile/boost_shop.h"
#include "game/profile/init_script.h"
#include "game/profile/life_shop.h"
#include "game/profile/lifes_add_counter.h"
#include "game/ui/animation_manager.h"
#include "game/ui/bound_label.h"
#include "game/ui/counter.h"
#include "game/ui/gui_events.h"
#include "game/ui/hand_tutorial.h"
#include "game/ui/map_level_number.h"
#include "game/ui/map_target_icon.h"
#include "game/ui/menu_cotroller.h"
#include "game/ui/moves_label.h"
#include "game/ui/pre_failed.h"
#include "game/ui/pre_play.h"
#include "game/ui/tutorial.h"
#include "game/ui/tutorial_manager.h"
#include "tests/support/started_game.h"

using game::GameState;

namespace {

// Holds a table of rows, one or more for each component, and one test that runs them all. For each
// row the test seeds the save, launches the game, reaches the row's screen by taps, checks that
// the object exists, carries its component and is shown or hidden as expected, then calls the
// row's drive and its reacted check. The rows' functions take the fixture, so its class is named
// here ahead of the table type. Drive and reacted share values through the fixture's own fields.
// The fixture is torn down and set up again after each row, so no row depends on an earlier one.
class SceneWiringTest;

// The screens lie on one path: the map is reached from the start screen, and the level from the
// map.
enum class Screen { Start, Map, Level };

// One line of the table. The test uses the members in a fixed order: seed and levelOne before the
// launch, flags at the launch, then attached and shown, and at last drive and reacted.
struct Row {
    const char* component;
    const char* path;  // where the start-up attaches it
    Screen screen;     // the screen the row starts on
    bool shown;        // active in the hierarchy when that screen comes up
    // Takes the object found at path rather than the fixture, so that a plain Has<T> fits this
    // column.
    std::function<bool(engine::GameObject&)> attached;
    std::function<void(SceneWiringTest&)> drive;    // one real input or clock change
    // May run the game further itself, with RunUntil, when the reaction takes some time to appear.
    std::function<bool(SceneWiringTest&)> reacted;  // what it did about it
    // Writes into the saved store before the launch, so the game loads these values as a player's
    // progress.
    std::function<void(engine::KeyValueStore&)> seed = nullptr;
    // Command-line flags for the launch; the rows that win a level with the W key need --dev.
    std::vector<std::string> flags = {};
    const char* levelOne = nullptr;  // level 1's file, in place of the shipped one
};

// Looks on the object itself and not among its children, so a component attached one level too
// deep counts as missing.
template <typename T>
bool Has(engine::GameObject& object) {
    return object.GetComponent<T>() != nullptr;
}

// Dereferences THIS without a check, so a row may call it only once the game scene is up.
game::LevelManager& Flow() { return *game::LevelManager::THIS; }

// The gestures and look-ups that the rows are built from. They are public because the rows'
// functions call them from outside the class.
class SceneWiringTest : public StartedGameTest {
public:
    // A failed ASSERT returns from this helper only, and its caller goes on. The test notices by
    // counting failures after Reach, so a failure here still stops the row before its checks.
    void OpenMenuPlay(const char* node = "LevelsMap/Levels/Level1") {
        TapObject(node);
        ASSERT_TRUE(RunUntil([&] { return IsOpen("CanvasGlobal/MenuPlay"); }, 2)) << "no pre-level menu";
        // Without this wait the next tap could fall on a button that is still moving.
        RunSeconds(0.8);  // its opening motion
    }
    void PlayLevelOne() {
        OpenMenuPlay();
        TapObject("CanvasGlobal/MenuPlay/Image/Play");
        // Play leads to PrepareGame and the goal banner first, so the wait is for Playing, when
        // the board takes input.
        ASSERT_TRUE(RunUntil([] { return Flow().gameStatus() == GameState::Playing; }, 10)) << "level 1 never in play";
    }
    // The swap the game's own hint shows, dragged by the pointer; true when a move was spent.
    bool SwapTheHint() {
        // The hint appears some time after the board comes to rest; without one there is no swap
        // to try.
        if (!RunUntil([] { return game::AI::THIS && game::AI::THIS->tipItem; }, 10)) return false;
        game::Item* piece = game::AI::THIS->tipItem;
        const engine::Vec2 from = engine::Camera::main()->WorldToScreenPoint(piece->transform().position());
        // The drag covers 0.6 of a world unit, turned into pixels so that it works at whatever
        // scale the camera has.
        const float step = 0.6f * engine::Camera::main()->PixelsPerUnit();
        const engine::Vec3 d = game::AI::THIS->vDirection;
        const int before = Flow().Limit;
        // The first pass drags along the hint's direction and the second the opposite way, in case
        // the first spends no move. The y part is subtracted because the hint's direction is in
        // world space and the drag is on the screen.
        for (const float sign : {1.0f, -1.0f}) {
            Drag(from, {from.x + sign * d.x * step, from.y - sign * d.y * step});
            RunSeconds(1.5);
            // Success is read from the move limit, so this helper suits a level limited by moves,
            // not one limited by time.
            if (Flow().Limit < before) return true;
        }
        return false;
    }
    // Sends one pointer event a frame: a press, four moves in equal steps and a release. From y
    // 500 to y 900 the moves land on 600, 700, 800 and 900.
    void Drag(engine::Vec2 from, engine::Vec2 to) {
        engine::PlatformEvent e;
        e.kind = engine::PlatformEvent::Kind::PointerDown;
        e.position = from;
        platform.Queue(e);
        RunSeconds(1.0 / 60);
        for (int i = 1; i <= 4; ++i) {
            e.kind = engine::PlatformEvent::Kind::PointerMove;
            e.position = {from.x + (to.x - from.x) * i / 4, from.y + (to.y - from.y) * i / 4};
            platform.Queue(e);
            RunSeconds(1.0 / 60);
        }
        // The event still holds the last move's position, so the release happens at the end point.
        e.kind = engine::PlatformEvent::Kind::PointerUp;
        platform.Queue(e);
        RunSeconds(1.0 / 60);
    }
    // The popup of "CanvasGlobal" a tap at the middle of `path` lands on ("" for none).
    std::string PopupUnder(const std::string& path) {
        // Asks the event system what a real tap would hit, which tells the popup on top from one
        // that is merely open.
        engine::GameObject* hit = engine::EventSystem::RaycastTop(engine::Canvas::CanvasPointOf(Object(path)));
        // Climbs from the object hit until its parent is CanvasGlobal, so a button deep inside a
        // popup gives the popup's name. No hit, or a hit outside CanvasGlobal, ends in the empty
        // name.
        for (engine::Transform* t = hit ? &hit->transform : nullptr; t && t->parent(); t = t->parent()) {
            if (t->parent()->gameObject().name == "CanvasGlobal") return t->gameObject().name;
        }
        return "";
    }
    engine::Vec2 CellPoint(int col, int row) {
        game::Square* square = Flow().GetSquare(col, row);
        return engine::Camera::main()->WorldToScreenPoint(square->transform().position());
    }
    // Matches part of the clip's name and looks through the whole history, so a row that cares
    // when a sound was played must clear the history first.
    bool Played(const std::string& clip) {
        for (const auto& played : engine::AudioSource::History()) {
            if (played.name.find(clip) != std::string::npos) return true;
        }
        return false;
    }

    // Level goes through the map as well, so such a row has already opened the pre-level menu and
    // spent a life before its checks begin.
    void Reach(Screen screen) {
        if (screen == Screen::Start) return;
        GoToMap();
        if (screen == Screen::Level) PlayLevelOne();
    }

    // Shared between a row's drive and its check.
    std::string before;
    engine::Vec3 where;
    // Doubles as a flag in some rows. The same fixture object serves all rows and its set-up does
    // not reset these fields, so a drive must set each one that its check reads.
    int count = 0;
};

// A level 1 that runs out by the clock: three seconds.
constexpr const char* kTimedLevelOne =
    "MODE 0\nSIZE 5/5\nLIMIT 1/3\nCOLOR LIMIT 4\nSTARS 100000/200000/300000\n"
    "10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n10 10 10 10 10\n";

// A 6 x 6 score level out of reach of any cascade, in six colours.
constexpr const char* kSixBySix =
    "MODE 0\nSIZE 6/6\nLIMIT 0/20\nCOLOR LIMIT 6\nSTARS 90000/95000/99000\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n"
    "10 10 10 10 10 10\n10 10 10 10 10 10\n10 10 10 10 10 10\n";

// Three stars on level 1 open level 2, which some rows need to tap; the map's avatar then no
// longer stands on level 1.
void LevelOneWon(engine::KeyValueStore& s) { s.SetInt("Level.001.StarsCount", 3); }

// The columns follow the members of Row. A row that needs only a late member, such as levelOne,
// fills the ones before it with nullptr and {}.
std::vector<Row> Rows() {
    using T = SceneWiringTest;
    return {
        // [SECTION] the start screen ("main")
        {"MenuCotroller: the loading bar, then Play", "Canvas", Screen::Start, true, Has<game::MenuCotroller>,
         [](T& t) { t.RunSeconds(5); },
         [](T& t) {
             // The container is tested for null first, so that a missing reference fails the row
             // and does not crash the run.
             auto* menu = t.Object("Canvas").GetComponent<game::MenuCotroller>();
             return t.IsOpen("Canvas/Play") && menu->LoadingContainer && !menu->LoadingContainer->activeSelf();
         }},
        {"InterstitialAds_HomeScene: the start-up interstitial and its close button", "HomeAds", Screen::Start, true,
         Has<game::InterstitialAds_HomeScene>,
         [](T& t) {
             // This wait carries part of the proof: the check after it only asks that the
             // interstitial is gone, which would also hold if it had not appeared.
             ASSERT_TRUE(t.RunUntil([&] { return t.IsOpen("HouseInterstitial/Close"); }, 15));
             t.TapObject("HouseInterstitial/Close");
             t.RunSeconds(0.2);
         },
         [](T& t) { return !t.IsOpen("HouseInterstitial"); }},
        {"GUIEvents on Play: into the game scene", "Canvas/Play", Screen::Start, false, Has<game::GUIEvents>,
         [](T& t) { t.GoToMap(); },
         [](T&) { return engine::Engine::Get().ActiveSceneName() == "game" && game::LevelManager::THIS; }},
        {"SoundBase: the click of a button", "SoundBase", Screen::Start, true, Has<game::SoundBase>,
         [](T& t) {
             // Clears what start-up has played, so that the click found later comes from the taps
             // on the way to the map.
             engine::AudioSource::ClearHistory();
             t.GoToMap();
         },
         [](T& t) { return t.Played("click"); }},
        {"MusicBase: the level's track when a level starts", "Music", Screen::Map, true, Has<game::MusicBase>,
         [](T& t) {
             t.count = t.platform.NullAudio().musicClip;
             t.PlayLevelOne();
         },
         [](T& t) {
             // Both clips must be real ones, not below 0, as well as different: music that merely
             // stopped would also change the number.
             return t.count >= 0 && t.platform.NullAudio().musicClip >= 0 &&
                    t.platform.NullAudio().musicClip != t.count;
         }},
        {"AdsController: the start-up interstitial asked for", "Ads", Screen::Start, true, Has<game::AdsController>,
         [](T& t) { t.RunSeconds(8); }, [](T& t) { return t.Find("HouseInterstitial") != nullptr; }},

        // [SECTION] the map ("game")
        {"LevelBackdrop: the season's background of the level", "Level/Background", Screen::Map, false,
         [](engine::GameObject& o) { return o.GetComponent<engine::SpriteRenderer>() != nullptr; },
         [](T& t) { t.PlayLevelOne(); },
         [](T& t) {
             return t.IsOpen("Level/Background") &&
                    t.Object("Level/Background").GetComponent<engine::SpriteRenderer>()->sprite ==
                        "Sprites/backgrounds/level_0";
         }},
        {"InitScript: the exit moment stored when the app is paused", "InitScript", Screen::Map, true,
         Has<game::InitScript>, [](T& t) { t.PauseApp(); },
         [](T&) { return engine::Engine::Get().Store().GetString("DateOfExit", "") == engine::WallClock::NowText(); }},
        {"LIFESAddCounter: the time to the next life counts down",
         "LevelsMap/MapHud/Counters/LivesPlate/TimerTab/LifeTimer", Screen::Map, true, Has<game::LIFESAddCounter>,
         [](T& t) {
             t.before = t.TextOf("LevelsMap/MapHud/Counters/LivesPlate/TimerTab/LifeTimer");
             t.RunSeconds(2);
         },
         [](T& t) {
             // Both texts must have five characters, because text of equal length in clock form
             // sorts in the same order as the time it shows. A smaller text then means less time
             // left.
             const std::string now = t.TextOf("LevelsMap/MapHud/Counters/LivesPlate/TimerTab/LifeTimer");
             return t.before.size() == 5 && now.size() == 5 && now < t.before;
         },
         [](engine::KeyValueStore& s) {
             // Four lives are one below the cap, so the timer runs, and 100 seconds are enough for
             // it not to reach zero during the row.
             s.SetInt("Lifes", 4);
             s.SetFloat("RestLifeTimer", 100);
         }},
        {"Counter_: the map's lives go up when the clock gives one", "LevelsMap/MapHud/Counters/LivesPlate/Lifes",
         Screen::Map, true, Has<game::Counter_>, [](T& t) { t.RunLongFrames(20); },
         [](T& t) { return t.TextOf("LevelsMap/MapHud/Counters/LivesPlate/Lifes") == "5"; },
         [](engine::KeyValueStore& s) {
             s.SetInt("Lifes", 4);
             s.SetFloat("RestLifeTimer", 10);
             // The exit time equals the present, so no time away is credited at launch. The fifth
             // life can then come only from the 20 seconds played, which pass the 10 left on the
             // timer.
             s.SetString("DateOfExit", StartedGameTest::kNowText);
         }},
        {"MapLevel and LevelsMap: a node opens the pre-level menu", "LevelsMap/Levels/Level1", Screen::Map, true,
         Has<game::MapLevel>, [](T& t) { t.OpenMenuPlay(); },
         [](T& t) { return Has<game::LevelsMap>(t.Object("LevelsMap")) && t.IsOpen("CanvasGlobal/MenuPlay"); }},
        {"BoundLabel: the pre-level menu names the level tapped", "CanvasGlobal/MenuPlay/Image/LevelTitle", Screen::Map,
         false, Has<game::ui::BoundLabel>, [](T& t) { t.OpenMenuPlay("LevelsMap/Levels/Level2"); },
         [](T& t) { return t.TextOf("CanvasGlobal/MenuPlay/Image/LevelTitle") == "Level 2"; }, LevelOneWon},
        {"AnimationManager of MenuPlay: Play spends a life and prepares the level", "CanvasGlobal/MenuPlay",
         Screen::Map, false, Has<game::AnimationManager>,
         [](T& t) {
             // Nothing more is run after the tap on Play, because PrepareGame turns into Playing
             // by itself after a while. The saved count of 4 is the full 5 less the life just
             // spent.
             t.OpenMenuPlay();
             t.TapObject("CanvasGlobal/MenuPlay/Image/Play");
         },
         [](T& t) { return Flow().gameStatus() == GameState::PrepareGame && t.SavedInt("Lifes") == 4; }},
        {"PrePlay: the goal banner, then the board", "Level/Canvas/PrePlay", Screen::Map, false, Has<game::PrePlay>,
         [](T& t) {
             t.OpenMenuPlay();
             t.TapObject("CanvasGlobal/MenuPlay/Image/Play");
             // Notes 1 if the banner is up now. The check needs this as well as the later absence,
             // since a banner that did not open would be absent too.
             t.count = t.IsOpen("Level/Canvas/PrePlay");
             t.RunSeconds(4);
         },
         [](T& t) {
             return t.count == 1 && !t.IsOpen("Level/Canvas/PrePlay") && Flow().gameStatus() == GameState::Playing;
         }},
        {"LifeShop: the lives plate's +", "CanvasGlobal/LiveShop", Screen::Map, false, Has<game::LifeShop>,
         [](T& t) { t.TapObject("LevelsMap/MapHud/Counters/LivesPlate/Add"); },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/LiveShop"); }, 1); },
         [](engine::KeyValueStore& s) { s.SetInt("Lifes", 3); }},
        {"AnimationManager of GemsShop: the gems plate's +", "CanvasGlobal/GemsShop", Screen::Map, false,
         Has<game::AnimationManager>, [](T& t) { t.TapObject("LevelsMap/MapHud/Counters/GemsPlate/Add"); },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/GemsShop"); }, 1); }},
        {"BoostShop: a booster of the pre-level menu with none in stock", "CanvasGlobal/BoostShop", Screen::Map, false,
         Has<game::BoostShop>,
         [](T& t) {
             // The row has no seed, so the booster has no stock and the tap leads to its shop
             // instead of selecting it.
             t.OpenMenuPlay();
             t.TapObject("CanvasGlobal/MenuPlay/Image/Boost1");
         },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/BoostShop"); }, 1); }},
        {"GUIEvents on the map's settings button", "LevelsMap/MapHud/Settings", Screen::Map, true, Has<game::GUIEvents>,
         [](T& t) { t.TapObject("LevelsMap/MapHud/Settings"); },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/Settings"); }, 1); }},
        {"Tutorial: How to play in the settings", "CanvasGlobal/Tutorial", Screen::Map, false, Has<game::Tutorial>,
         [](T& t) {
             // Two popups are opened in turn; the pause between them lets the settings finish
             // their opening motion before the next tap.
             t.TapObject("LevelsMap/MapHud/Settings");
             t.RunSeconds(0.8);
             t.TapObject("CanvasGlobal/Settings/Image/HowToPlay");
         },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/Tutorial"); }, 1); }},
        {"MapCamera: a drag scrolls the map", "LevelsMap/MapCamera", Screen::Map, true, Has<game::MapCamera>,
         [](T& t) {
             // Only a change in y is asked for, not its direction or size, so a change of scroll
             // speed does not break the row.
             t.where = engine::Camera::main()->transform().position();
             t.Drag({360, 500}, {360, 900});
             t.RunSeconds(0.5);
         },
         [](T& t) { return engine::Camera::main()->transform().position().y != t.where.y; }},
        {"WaypointsMover on its Path: the avatar walks back to the tapped level", "LevelsMap/Character", Screen::Map,
         true, Has<game::WaypointsMover>,
         [](T& t) {
             // With level 1 won the avatar starts further on, so tapping level 1 gives it a way to
             // walk. On an unplayed save it could already stand there.
             t.where = t.Object("LevelsMap/Character").transform.position();
             t.TapObject("LevelsMap/Levels/Level1");
             t.RunSeconds(1.5);
         },
         [](T& t) {
             const engine::Vec3 at = t.Object("LevelsMap/Character").transform.position();
             return (at.x != t.where.x || at.y != t.where.y) && Has<game::Path>(t.Object("LevelsMap/Path"));
         },
         LevelOneWon},
        {"ScrollSnapRect: the Levels button opens the paged selector",
         "LevelsMap/LevelSelectorCanvas/LevelSelector/Pages", Screen::Map, false, Has<game::ScrollSnapRect>,
         [](T& t) { t.TapObject("LevelsMap/LevelSelectorCanvas/LevelsButton"); },
         [](T& t) {
             return t.RunUntil([&] { return t.IsOpen("LevelsMap/LevelSelectorCanvas/LevelSelector/Pages"); }, 1);
         }},
        {"LevelButton: a level of the selector opens its pre-level menu",
         "LevelsMap/LevelSelectorCanvas/LevelSelector/Pages/Content/Page_0/Level_1", Screen::Map, false,
         Has<game::LevelButton>,
         [](T& t) {
             // The selector opens first and gets time to settle; level 1 is on its first page, so
             // no swipe is needed.
             t.TapObject("LevelsMap/LevelSelectorCanvas/LevelsButton");
             t.RunSeconds(0.8);
             t.TapObject("LevelsMap/LevelSelectorCanvas/LevelSelector/Pages/Content/Page_0/Level_1");
         },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/MenuPlay"); }, 2); }},

        {"MapTargetIcon: each node shows its level's goal once read", "LevelsMap/Levels/Level1/TargetIcon", Screen::Map,
         true, Has<game::MapTargetIcon>, [](T& t) { t.RunSeconds(0.2); },
         [](T& t) {
             // The icon must have a sprite and be enabled; either one alone would leave the node
             // without a visible goal.
             auto* sprite = t.Object("LevelsMap/Levels/Level1/TargetIcon").GetComponent<engine::SpriteRenderer>();
             return sprite && sprite->enabled() && !sprite->sprite.empty();
         }},
        {"MapLevelNumber: the node's number", "LevelsMap/MapCanvas/Level1/Number/Text", Screen::Map, true,
         Has<game::MapLevelNumber>, [](T& t) { t.RunSeconds(0.2); },
         [](T& t) { return t.TextOf("LevelsMap/MapCanvas/Level1/Number/Text") == "1"; }},
        {"BoostInfo: the booster information over the pre-level menu", "CanvasGlobal/BoostInfo", Screen::Map, false,
         Has<game::AnimationManager>,
         [](T& t) {
             t.OpenMenuPlay();
             t.TapObject("CanvasGlobal/MenuPlay/Image/BoostInfo");
             t.RunSeconds(0.8);
         },
         [](T& t) {
             // Both popups are open at this point, so being open is not enough: a tap at the
             // middle of the close button must land on BoostInfo and not on the menu beneath.
             return t.IsOpen("CanvasGlobal/BoostInfo") &&
                    t.PopupUnder("CanvasGlobal/BoostInfo/Image/Close") == "BoostInfo";
         }},
        {"GemsShop over the LiveShop that asked for gems", "CanvasGlobal/GemsShop", Screen::Map, false,
         Has<game::AnimationManager>,
         [](T& t) {
             // The player has too few gems for the lives, so the buy button opens the gems shop
             // over the life shop.
             t.TapObject("LevelsMap/MapHud/Counters/LivesPlate/Add");
             t.RunSeconds(0.8);
             t.TapObject("CanvasGlobal/LiveShop/Image/BuyLife");
             t.RunSeconds(0.8);
         },
         [](T& t) {
             // The point of the buy button must now be covered by the gems shop or its shade, so
             // it cannot be pressed again underneath. Three lives still saved show that nothing
             // was bought.
             const std::string under = t.PopupUnder("CanvasGlobal/LiveShop/Image/BuyLife");
             return t.IsOpen("CanvasGlobal/GemsShop") && t.IsOpen("CanvasGlobal/LiveShop") &&
                    (under == "GemsShop" || under == "Shade") && t.SavedInt("Lifes") == 3;
         },
         [](engine::KeyValueStore& s) { s.SetInt("Lifes", 3); }},
        {"gratzWord: a praise word after a swap's cascade of three steps",
         "Level/Canvas/gratzWord1",
         Screen::Level,
         false,
         Has<game::AnimationManager>,
         [](T& t) {
             // Colours 3 to 5 in diagonals make no run; the swap of (1, 5) and (0, 5) lines up
             // column 0, whose fall lines up row 5, and so on for four more steps.
             t.RunSeconds(2);
             // Each step to the right adds 1 and each step down adds 2, both modulo 3, so
             // neighbours differ. Row 0 reads 3 4 5 3 4 5 and row 1 reads 5 3 4 5 3 4.
             for (int r = 0; r < 6; ++r) {
                 for (int c = 0; c < 6; ++c)
                     game::SetPieceFromToken(game::LevelManager::THIS->board, c, r,
                                             std::to_string(3 + (c + 2 * r) % 3));
             }
             // Each entry is column, row and colour, one digit each. The swap brings the 0 from
             // (1, 5) under the two in column 0 and sends the 1 back to (1, 5). When the zeros
             // clear, the 1 at (0, 2) falls to row 5 beside the ones at (1, 5) and (2, 5).
             // Clearing those drops the twos at (1, 4) and (2, 4) next to the 2 at (3, 5), which
             // makes the third step.
             for (const char* p : {"0 3 0", "0 4 0", "1 5 0", "0 5 1", "0 2 1", "2 5 1", "1 4 2", "2 4 2", "3 5 2"}) {
                 game::SetPieceFromToken(game::LevelManager::THIS->board, p[0] - '0', p[2] - '0', p + 4);
             }
             t.Drag(t.CellPoint(1, 5), t.CellPoint(0, 5));
             // Must start from 0, since the loop below adds to it and stops as soon as it is above
             // 0.
             t.count = 0;
             t.RunUntil(
                 [&] {
                     // Looked at while the cascade runs, because a praise word is on show only for
                     // a short time and may be gone when the board rests. An empty entry adds
                     // nothing.
                     for (const auto& word : Flow().board.gratzWords) t.count += word && word->activeInHierarchy();
                     return t.count > 0;
                 },
                 15);
         },
         [](T& t) { return t.count > 0; },
         nullptr,
         {},
         kSixBySix},

        // [SECTION] level 1 in play ("game")
        {"LIFESAddCounter: hidden in a level, back with the map",
         "LevelsMap/MapHud/Counters/LivesPlate/TimerTab/LifeTimer", Screen::Level, false, Has<game::LIFESAddCounter>,
         [](T& t) {
             // Leaves the level the way a player would, through the pause menu and the failed
             // menu, with a second between taps for each menu to settle.
             t.TapObject("Level/Canvas/Hud/Pause");
             t.RunSeconds(1);
             t.TapObject("CanvasGlobal/MenuPause/Image/Quit");
             ASSERT_TRUE(t.RunUntil([&] { return t.IsOpen("CanvasGlobal/MenuFailed"); }, 5));
             t.RunSeconds(1);
             t.TapObject("CanvasGlobal/MenuFailed/Image/Map");
             t.RunSeconds(1);
         },
         [](T& t) {
             // Starting the level spent a life, so there is a next life to count down to; five
             // characters show that the label holds a time again.
             return t.IsOpen("LevelsMap/MapHud/Counters/LivesPlate/TimerTab/LifeTimer") &&
                    t.TextOf("LevelsMap/MapHud/Counters/LivesPlate/TimerTab/LifeTimer").size() == 5;
         }},
        {"LevelManager: the back key pauses the level", "Main Camera", Screen::Level, true, Has<game::LevelManager>,
         [](T& t) {
             // Sends the key itself, while the row after this one reaches the same state through
             // the pause button.
             t.Key("Escape");
             t.RunSeconds(1);
         },
         [](T& t) { return t.IsOpen("CanvasGlobal/MenuPause") && Flow().gameStatus() == GameState::Pause; }},
        {"GUIEvents on the pause button", "Level/Canvas/Hud/Pause", Screen::Level, true, Has<game::GUIEvents>,
         [](T& t) {
             t.TapObject("Level/Canvas/Hud/Pause");
             t.RunSeconds(1);
         },
         [](T& t) { return t.IsOpen("CanvasGlobal/MenuPause") && Flow().gameStatus() == GameState::Pause; }},
        {"BoardPlayer: a swap the rules played is shown to its end", "Main Camera", Screen::Level, true,
         Has<game::BoardPlayer>, [](T& t) { t.SwapTheHint(); },
         [](T& t) {
             // Waits for the board to rest before comparing. The rules know the result of a swap
             // at once, but the score shown catches up only as the pieces are played, so the two
             // agree at the end.
             return t.RunUntil([] { return Flow().board.AtRest(); }, 10) && Flow().moveID == 1 &&
                    Flow().board.rules.Moves() == 1 && game::LevelManager::Score == Flow().board.rules.Score();
         }},
        {"AI: the hint of a possible swap", "Main Camera", Screen::Level, true, Has<game::AI>,
         [](T& t) { t.RunSeconds(1); }, [](T&) { return game::AI::THIS && game::AI::THIS->tipItem != nullptr; }},
        {"Item and Square: the hint's swap stands and spends a move", "GameField", Screen::Level, true,
         [](engine::GameObject& field) {
             // The pieces are children of the field, so they are collected from below it; the
             // first one must also know the square it stands on.
             std::vector<game::Item*> items;
             field.GetComponentsInChildren(items);
             return !items.empty() && items.front()->square != nullptr;
         },
         [](T& t) { t.count = t.SwapTheHint(); }, [](T& t) { return t.count == 1; }},
        {"Counter_: the moves left after a swap", "Level/Canvas/Hud/Bar/Limit", Screen::Level, true,
         Has<game::Counter_>,
         [](T& t) {
             // Keeps the label's text and not the limit, so the row proves that the number on
             // screen went down by exactly one.
             t.before = t.TextOf("Level/Canvas/Hud/Bar/Limit");
             t.SwapTheHint();
         },
         [](T& t) { return t.TextOf("Level/Canvas/Hud/Bar/Limit") == std::to_string(std::stoi(t.before) - 1); }},
        {"ProgressBarScript: the score bar fills as a swap scores", "Level/Canvas/ScoreBar/Fill", Screen::Level, true,
         Has<game::ProgressBarScript>, [](T& t) { t.SwapTheHint(); },
         [](T& t) {
             // A score above 0 is asked for first: without one an empty bar would be correct, and
             // the row would say nothing about the bar.
             auto* bar = t.Object("Level/Canvas/ScoreBar/Fill").GetComponent<game::ProgressBarScript>();
             return game::LevelManager::Score > 0 && bar->slider != nullptr && bar->slider->fillAmount > 0;
         }},
        {"MovesLabel: the moves caption of a moves level", "Level/Canvas/Hud/Bar/MovesLabel", Screen::Level, true,
         Has<game::MovesLabel>, [](T& t) { t.RunSeconds(0.1); },
         [](T& t) {
             // The caption is an image, so its sprite tells a level limited by moves from one
             // limited by time.
             return t.Object("Level/Canvas/Hud/Bar/MovesLabel").GetComponent<engine::Image>()->sprite ==
                    "Sprites/ui/icon_moves";
         }},
        {"BoostIcon: ExtraMoves from the stock adds five moves", "Level/Canvas/Boosts/ExtraMoves", Screen::Level, true,
         Has<game::BoostIcon>,
         [](T& t) {
             // The limit is read before the tap, so the gain of 5 is measured against it. The one
             // booster seeded must also be gone from the saved stock.
             t.count = Flow().Limit;
             t.TapObject("Level/Canvas/Boosts/ExtraMoves");
             t.RunSeconds(1);
         },
         [](T& t) { return Flow().Limit == t.count + 5 && t.SavedInt("ExtraMoves") == 0; },
         [](engine::KeyValueStore& s) { s.SetInt("ExtraMoves", 1); }},
        {"TutorialManager and HandTutorial: the hand on level 1", "Level/TutorialManager", Screen::Level, true,
         Has<game::TutorialManager>,
         [](T& t) { t.RunUntil([&] { return t.IsOpen("Level/TutorialManager/Tutorial"); }, 6); },
         [](T& t) {
             // The hand is looked up only after the tutorial is open, and must carry its own
             // component as well.
             return t.IsOpen("Level/TutorialManager/Tutorial") &&
                    Has<game::HandTutorial>(t.Object("Level/TutorialManager/Tutorial/Hand"));
         }},
        {"PreFailed: the offer when the time runs out",
         "CanvasGlobal/PreFailed",
         Screen::Level,
         false,
         Has<game::PreFailed>,
         [](T& t) { t.RunSeconds(5); },
         [](T& t) { return t.IsOpen("CanvasGlobal/PreFailed"); },
         nullptr,
         {},
         kTimedLevelOne},
        {"AnimationManager of MenuFailed: the offer declined",
         "CanvasGlobal/MenuFailed",
         Screen::Level,
         false,
         Has<game::AnimationManager>,
         [](T& t) {
             // The three-second level runs out by itself, so the offer comes up without a move
             // being played.
             ASSERT_TRUE(t.RunUntil([&] { return t.IsOpen("CanvasGlobal/PreFailed"); }, 6));
             t.RunSeconds(1);
             t.TapObject("CanvasGlobal/PreFailed/GiveUp");
         },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/MenuFailed"); }, 5); },
         nullptr,
         {},
         kTimedLevelOne},
        {"AnimationManager of MenuComplete: the developer's win",
         "CanvasGlobal/MenuComplete",
         Screen::Level,
         false,
         Has<game::AnimationManager>,
         [](T& t) { t.Key("W"); },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("CanvasGlobal/MenuComplete"); }, 30); },
         nullptr,
         {"--dev"}},
        {"InterstitialAds_GamePlay: the between-levels interstitial after level 2",
         "AdsPacing",
         Screen::Map,
         true,
         Has<game::InterstitialAds_GamePlay>,
         [](T& t) {
             // The row starts on the map because reaching the Level screen would play level 1, and
             // it is level 2 whose end brings this interstitial.
             t.OpenMenuPlay("LevelsMap/Levels/Level2");
             t.TapObject("CanvasGlobal/MenuPlay/Image/Play");
             // The winning key is sent only once the level is in play; during the goal banner
             // there is no running level to win.
             ASSERT_TRUE(t.RunUntil([] { return Flow().gameStatus() == GameState::Playing; }, 10));
             t.Key("W");
         },
         [](T& t) { return t.RunUntil([&] { return t.IsOpen("HouseInterstitial"); }, 30); },
         LevelOneWon,
         {"--dev"}},
        {"AnimationManager of MenuPause: Resume plays on", "CanvasGlobal/MenuPause", Screen::Level, false,
         Has<game::AnimationManager>,
         [](T& t) {
             // Pauses and resumes with time for both menu motions, so the check sees the settled
             // state: the menu closed and the level back in play.
             t.TapObject("Level/Canvas/Hud/Pause");
             t.RunSeconds(1);
             t.TapObject("CanvasGlobal/MenuPause/Image/Resume");
             t.RunSeconds(1);
         },
         [](T& t) { return !t.IsOpen("CanvasGlobal/MenuPause") && Flow().gameStatus() == GameState::Playing; }},
        {"AdmobAds and BannerClearance: back on the map the banner shows and the counters step under it",
         "Ads",
         Screen::Level,
         true,
         Has<game::AdmobAds>,
         [](T& t) {
             // Losing the timed level is the short way back to the map: the time runs out, the
             // offer is declined and the failed menu leads there.
             ASSERT_TRUE(t.RunUntil([&] { return t.IsOpen("CanvasGlobal/PreFailed"); }, 6));
             t.RunSeconds(1);
             t.TapObject("CanvasGlobal/PreFailed/GiveUp");
             ASSERT_TRUE(t.RunUntil([&] { return t.IsOpen("CanvasGlobal/MenuFailed"); }, 5));
             t.RunSeconds(1);
             t.TapObject("CanvasGlobal/MenuFailed/Image/Map");
             // A longer wait than after the other taps, because the banner has to appear and the
             // counters have to move afterwards.
             t.RunSeconds(5);
         },
         [](T& t) {
             // The counters rest at a height of 0, so a negative y means that they have stepped
             // down to make room for the banner.
             return t.IsOpen("HouseBanner") && t.IsOpen("LevelsMap/MapHud/Counters") &&
                    t.Object("LevelsMap/MapHud/Counters").transform.localPosition.y < 0;
         },
         nullptr,
         {},
         kTimedLevelOne},
        {"ShareNotice: the start screen's share button", "ShareNoticeCanvas", Screen::Start, true,
         Has<game::ShareNotice>,
         [](T& t) {
             // The interstitial covers the start screen, so it must be closed before a tap can
             // reach the share button.
             ASSERT_TRUE(t.RunUntil([&] { return t.IsOpen("HouseInterstitial/Close"); }, 15));
             t.TapObject("HouseInterstitial/Close");
             t.RunSeconds(0.5);
             t.TapObject("Canvas/BottomButtons/ShareButton");
             t.RunSeconds(0.5);
         },
         [](T& t) {
             // Sharing here fills the clipboard and shows a notice; both are checked, since either
             // could work without the other.
             auto* notice = t.Object("ShareNoticeCanvas").GetComponent<game::ShareNotice>();
             return !t.platform.clipboard.empty() && notice->label && notice->label->activeSelf();
         }},
    };
}

TEST_F(SceneWiringTest, EveryPlacedComponentIsLiveInTheRealScenes) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(std::string(row.component) + " at " + row.path);
        // The save and the level file are put in place before the launch, because the game reads
        // them as it starts.
        if (row.seed) SeedSave(row.seed);
        if (row.levelOne) ReplaceLevel(1, std::string(row.levelOne));
        const auto* result = ::testing::UnitTest::GetInstance()->current_test_info()->result();
        // Failures from earlier rows stay in the same test result, so asking whether the test has
        // failed would skip each later row. Comparing counts finds only new ones: 2 before and 3
        // after means that this row did not reach its screen.
        const int problems = result->total_part_count();
        Launch(row.flags);
        Reach(row.screen);
        if (result->total_part_count() > problems) {
            // The framework runs these once for the whole test, so the loop calls them itself to
            // give the next row a fresh game. After the last row the new set-up is the one that
            // the framework's own TearDown closes.
            TearDown();
            SetUp();
            continue;
        }
        engine::GameObject* object = Find(row.path);
        // This ASSERT stands in the test body, so a missing object ends the whole run and the rows
        // after it are not tried.
        ASSERT_NE(object, nullptr) << "not in the scene";
        EXPECT_TRUE(row.attached(*object)) << "not attached";
        // Checked before the drive, which may itself open or close the object.
        EXPECT_EQ(object->activeInHierarchy(), row.shown) << "shown on the wrong screen";
        row.drive(*this);
        EXPECT_TRUE(row.reacted(*this)) << "did not react";
        TearDown();
        SetUp();
    }
}

}  // namespace
