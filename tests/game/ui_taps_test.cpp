// Every button a player can see, tapped where it is drawn on the real scenes, at three screen
// shapes: the tap reaches that button (nothing covers it) and the popup or action it names
// follows. A screen's list of buttons is checked against what it draws, so a new button
// without a row here fails too.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/render/screen_fit.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets.h"
#include "game/map/scroll_snap_rect.h"
#include "game/profile/init_script.h"
#include "game/profile/motion_settings.h"
#include "game/ui/animation_manager.h"
#include "tests/support/game_fixture.h"

namespace {

using engine::GameObject;
using game::GameState;

// Two tests run over a pair of tables: Screens() tells how to reach a screen and which roots hold
// its buttons, Rows() pairs a button with the outcome of its tap. One test collects the buttons
// drawn under the roots and wants a row for each; the other opens a row's screen, taps the target
// and runs the row's check. The fixture is torn down and set up again for each entry, so an entry
// can't lean on the one before. Full paths from the root down, such as
// "Canvas/BottomButtons/MoreGames", join the tables to the scene, so renaming an object means
// changing its row.
std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const engine::Transform* t = o.transform.parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

// The parameter is the window size in pixels; each test body runs once for each size.
class TapsTest : public GameTest, public ::testing::WithParamInterface<engine::Vec2> {
protected:
    void SetUp() override {
        // The size is set before the base set-up, so that the scene is loaded and laid out at this
        // shape from the start.
        platform.SetWindowSize(GetParam());
        platform.openedUrls.clear();
        platform.sharedTexts.clear();
        GameTest::SetUp();
        // Some lives are needed for the Play row: with none left, Play leads to the life shop
        // instead of the level.
        SetLives(2);
    }
    // Sets the static and the stored value together, so that the two do not disagree.
    void SetLives(int lives) {
        game::InitScript::Lifes = lives;
        store().SetInt("Lifes", lives);
    }
    // The second that follows lets the opening motion finish, so that later taps are aimed at
    // buttons at rest.
    void Open(const std::string& path) {
        game::AnimationManager::Open(Object(path));
        RunSeconds(1);
    }
    // The start screen once its loading bar has run.
    void StartScreen() {
        engine::Engine::Get().LoadScene("main");
        engine::Engine::Get().RunFrame();
        // The close button is looked up only after this wait. If there is no interstitial the
        // lookup gives null and the start screen is used as it is.
        RunSeconds(6);
        // The start-up interstitial comes first; a player closes it.
        if (GameObject* close = engine::GameObject::Find("HouseInterstitial/Close")) Tap(*close);
    }
    void Playing() {
        PlayLevel(1);
        RunSeconds(1.5);  // past the first-level hand, which waits for a touch on the board
    }
    // Compares the text of the names, so a freshly built string and a literal match.
    bool Scene(const char* name) { return engine::Engine::Get().ActiveSceneName() == name; }

    // Buttons drawn under `root` that a player could aim at.
    static std::vector<GameObject*> ButtonsUnder(GameObject& root) {
        // The walk is depth first and goes on below a button too, so a button nested in another is
        // also found.
        std::vector<GameObject*> out;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            // An inactive object cuts off its whole subtree. This keeps the exit dialog's buttons
            // out of the start screen's list, although both lie under Canvas.
            if (!o.activeInHierarchy()) return;
            auto* button = o.GetComponent<engine::Button>();
            auto* image = o.GetComponent<engine::Image>();
            // A button counts only when it is enabled and has an image that is not fully
            // transparent on the same object; a button whose picture sits on a child alone is not
            // collected.
            if (button && button->enabled() && image && image->color.a > 0) out.push_back(&o);
            for (engine::Transform* child : o.transform.children()) walk(child->gameObject());
        };
        walk(root);
        return out;
    }

    // What the hit test finds where an object is drawn, read before the tap changes anything.
    struct Aim {
        // Kept as text and not as a pointer, since the tap may load another scene and destroy the
        // widget.
        std::string hit;       // path of the topmost widget there, empty for none
        bool reached = false;  // the widget is the target or inside it
    };
    // A finger down and up where the object is drawn.
    Aim Tap(GameObject& target) {
        // The same point serves the hit test and both pointer events, so what Aim reports is what
        // lay under the finger as it went down.
        const engine::Vec2 at = engine::EventSystem::ScreenPointOf(target);
        Aim aim;
        if (GameObject* hit = engine::EventSystem::RaycastTop(at)) {
            aim.hit = PathOf(*hit);
            // Climbs from the widget hit to the root and notes whether the target is on the way,
            // so a hit on a button's label or icon counts as reaching the button.
            for (engine::Transform* t = &hit->transform; t; t = t->parent()) aim.reached |= &t->gameObject() == &target;
        }
        engine::PlatformEvent e;
        e.kind = engine::PlatformEvent::Kind::PointerDown;
        e.position = at;
        platform.Queue(e);
        engine::Engine::Get().RunFrame();
        // The event is used again with only its kind changed; the position stays, so this is a tap
        // and not a drag.
        e.kind = engine::PlatformEvent::Kind::PointerUp;
        platform.Queue(e);
        // Long enough for the row checks to read the state after the popup's motion; a check that
        // needs longer waits for itself.
        RunSeconds(1.5);
        return aim;
    }
};

// One tap and its outcome. The order of use is: the screen's own opener, this row's open, the tap,
// then check.
struct Row {
    // Must equal the name of an entry in Screens(); ScreenNamed throws for a name that has none.
    const char* screen;
    const char* button;  // path; a world object (a map node) when it has no Button
    // For the failure trace only; nothing compares it, so the real expectation is in check.
    const char* expect;
    // Extra preparation once the screen is up, such as emptying the purse. May be null, which
    // means none.
    std::function<void(TapsTest&)> open;
    // Must be set in every row, as it is called without a test for null. It runs after the tap and
    // its wait, and returns true when the promised effect is there.
    std::function<bool(TapsTest&)> check;
};

// Each screen: where its buttons live, and how a player gets there.
struct ScreenCase {
    // The key that rows refer to, also shown in the failure trace.
    const char* name;
    // The subtrees searched for buttons. Keeping them narrow leaves out what lies behind: the exit
    // dialog lists only its popup, so the start screen's buttons are not asked for again.
    std::vector<const char*> roots;
    // Starts from the fixture's fresh game scene on the map, and has to leave the screen at rest.
    std::function<void(TapsTest&)> open;
};

// The table lambdas are not members of the fixture, so the protected helpers they use are made
// public here. A helper that a new row needs must be added to this list.
class TapsTestAccess : public TapsTest {
public:
    using TapsTest::IsOpen;
    using TapsTest::lm;
    using TapsTest::Object;
    using TapsTest::Open;
    using TapsTest::platform;
    using TapsTest::Playing;
    using TapsTest::RunSeconds;
    using TapsTest::Scene;
    using TapsTest::SetLives;
    using TapsTest::StartScreen;
    using TapsTest::store;
    using TapsTest::Tap;
};

TapsTestAccess& A(TapsTest& t) { return static_cast<TapsTestAccess&>(t); }

// Nothing to do: after the set-up the game scene already shows the map.
void MapScreen(TapsTest&) {}
void Menu(TapsTest& t, const char* name) { A(t).Open(std::string("CanvasGlobal/") + name); }
bool Opened(TapsTest& t, const char* path) { return A(t).IsOpen(path); }
// The plain opposite of IsOpen, which tells nothing about why a popup is not open; rows that mean
// more add a second condition.
bool Closed(TapsTest& t, const char* path) { return !A(t).IsOpen(path); }

// Built on the first call and kept until the program ends, so the references handed out by
// ScreenNamed stay valid.
const std::vector<ScreenCase>& Screens() {
    static const std::vector<ScreenCase> screens = {
        {"interstitial",
         {"HouseInterstitial"},
         [](TapsTest& t) {
             // Does not use StartScreen, because that closes the very advert this screen is about.
             engine::Engine::Get().LoadScene("main");
             engine::Engine::Get().RunFrame();
             A(t).RunSeconds(6);  // past the delay that holds its close button back
         }},
        {"start", {"Canvas"}, [](TapsTest& t) { A(t).StartScreen(); }},
        {"exit dialog",
         {"Canvas/PopupAlert"},
         [](TapsTest& t) {
             A(t).StartScreen();
             // Shown directly, without going through whatever a player does to call up the dialog.
             A(t).Object("Canvas/PopupAlert").SetActive(true);
         }},
        {"map", {"LevelsMap"}, MapScreen},
        {"selector",
         {"LevelsMap/LevelSelectorCanvas/LevelSelector"},
         [](TapsTest& t) {
             // Switched on by hand here; the map's own LevelsButton row tests the way in.
             A(t).Object("LevelsMap/LevelSelectorCanvas/LevelSelector").SetActive(true);
             A(t).RunSeconds(1);
         }},
        {"pre-level", {"CanvasGlobal/MenuPlay"}, [](TapsTest& t) { Menu(t, "MenuPlay"); }},
        {"settings", {"CanvasGlobal/Settings"}, [](TapsTest& t) { Menu(t, "Settings"); }},
        {"tutorial", {"CanvasGlobal/Tutorial"}, [](TapsTest& t) { Menu(t, "Tutorial"); }},
        {"gem shop", {"CanvasGlobal/GemsShop"}, [](TapsTest& t) { Menu(t, "GemsShop"); }},
        {"life shop", {"CanvasGlobal/LiveShop"}, [](TapsTest& t) { Menu(t, "LiveShop"); }},
        {"boost shop",
         {"CanvasGlobal/BoostShop"},
         [](TapsTest& t) {
             // As a player opens it: an empty boost of the pre-level menu.
             Menu(t, "MenuPlay");
             // Tap waits after the release, so the shop has finished opening when this returns.
             A(t).Tap(A(t).Object("CanvasGlobal/MenuPlay/Image/Boost1"));
         }},
        {"boost info", {"CanvasGlobal/BoostInfo"}, [](TapsTest& t) { Menu(t, "BoostInfo"); }},
        {"reward", {"CanvasGlobal/Reward"}, [](TapsTest& t) { Menu(t, "Reward"); }},
        {"level", {"Level"}, [](TapsTest& t) { A(t).Playing(); }},
        {"pause",
         {"CanvasGlobal/MenuPause"},
         [](TapsTest& t) {
             A(t).Playing();
             // The status is set as well as the menu opened, since the pause rows check that it
             // moves on to Playing, or away from Pause. Without it those checks would start from
             // the wrong state.
             A(t).lm().SetGameStatus(GameState::Pause);
             Menu(t, "MenuPause");
         }},
        {"complete",
         {"CanvasGlobal/MenuComplete"},
         [](TapsTest& t) {
             A(t).Playing();
             // Only the status is set; the menu is left to come up by itself, and the wait gives
             // it time for that.
             A(t).lm().SetGameStatus(GameState::Win);
             A(t).RunSeconds(2);
         }},
        {"last chance",
         {"CanvasGlobal/PreFailed"},
         [](TapsTest& t) {
             A(t).Playing();
             // The moves are used up before the status changes, so the state matches a level that
             // has really run out.
             A(t).lm().Limit = 0;
             A(t).lm().SetGameStatus(GameState::PreFailed);
             A(t).RunSeconds(3);
         }},
        {"failed",
         {"CanvasGlobal/MenuFailed"},
         [](TapsTest& t) {
             A(t).Playing();
             A(t).lm().Limit = 0;
             // Goes straight to the lost state, past the last chance; the GiveUp row covers the
             // way between the two.
             A(t).lm().SetGameStatus(GameState::GameOver);
             A(t).RunSeconds(2);
         }},
    };
    return screens;
}

// The default of -1 matches neither 0 nor 1, so a key that was never written fails the check.
// "Sound off" therefore needs a real write of 0.
bool Stored(TapsTest& t, const char* key, int value) { return A(t).store().GetInt(key, -1) == value; }

// Rows for the same screen need not stand together, as each one opens its screen afresh. A row may
// also expect that nothing happens, as the locked level 3 does.
const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"interstitial", "HouseInterstitial/Close", "the advert closes", nullptr,
         [](TapsTest&) { return engine::GameObject::Find("HouseInterstitial") == nullptr; }},
        {"interstitial", "HouseInterstitial/Card/Action", "the game's store page", nullptr,
         [](TapsTest& t) { return !A(t).platform.openedUrls.empty(); }},
        {"start", "Canvas/Play", "the game scene", nullptr, [](TapsTest& t) { return A(t).Scene("game"); }},
        {"start", "Canvas/BottomButtons/Sound/Button", "sound off", nullptr,
         [](TapsTest& t) { return Stored(t, "Sound", 0) && Opened(t, "Canvas/BottomButtons/Sound/SoundOff"); }},
        {"start", "Canvas/BottomButtons/Music/Button", "music off", nullptr,
         [](TapsTest& t) { return Stored(t, "Music", 0) && Opened(t, "Canvas/BottomButtons/Music/MusicOff"); }},
        {"start", "Canvas/BottomButtons/MoreGames", "the store page", nullptr,
         [](TapsTest& t) { return !A(t).platform.openedUrls.empty(); }},
        {"start", "Canvas/BottomButtons/ShareButton", "a share", nullptr,
         [](TapsTest& t) { return !A(t).platform.sharedTexts.empty(); }},
        {"exit dialog", "Canvas/PopupAlert/Image/Ok", "quit", nullptr,
         [](TapsTest&) { return engine::Engine::Get().QuitRequested(); }},
        {"exit dialog", "Canvas/PopupAlert/Image/Cancel", "the dialog closes", nullptr,
         [](TapsTest& t) { return Closed(t, "Canvas/PopupAlert") && !engine::Engine::Get().QuitRequested(); }},
        {"selector", "LevelsMap/LevelSelectorCanvas/LevelSelector/Next", "the next page", nullptr,
         [](TapsTest& t) {
             // Checks the pages object and not the look of the screen. A selector without one
             // fails the row instead of crashing the run.
             auto* pages = A(t).Object("LevelsMap/LevelSelectorCanvas/LevelSelector")
                               .GetComponentInChildren<game::ScrollSnapRect>(true);
             return pages != nullptr && pages->CurrentPage() == 1;
         }},

        {"map", "LevelsMap/MapHud/Counters/LivesPlate/Add", "the life shop", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/LiveShop"); }},
        {"map", "LevelsMap/MapHud/Counters/GemsPlate/Add", "the gem shop", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/GemsShop"); }},
        {"map", "LevelsMap/MapHud/Settings", "settings", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/Settings"); }},
        {"map", "LevelsMap/MapHud/Home", "the start screen", nullptr, [](TapsTest& t) { return A(t).Scene("main"); }},
        {"map", "LevelsMap/LevelSelectorCanvas/LevelsButton", "the level selector", nullptr,
         [](TapsTest& t) { return Opened(t, "LevelsMap/LevelSelectorCanvas/LevelSelector"); }},
        {"map", "LevelsMap/Levels/Level1", "the pre-level menu of level 1", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/MenuPlay") && Stored(t, "OpenLevel", 1); }},
        {"map", "LevelsMap/Levels/Level2", "the pre-level menu of level 2, the current level",
         [](TapsTest& t) {
             // Level 1 is stored as finished before the Map status is set again, so what that
             // status sets off already finds level 2 as the current one. The level 3 row leaves
             // this out and finds its node locked.
             A(t).store().SetInt(game::InitScript::GetLevelKey(1), 1);
             A(t).lm().SetGameStatus(GameState::Map);
             A(t).RunSeconds(1);
         },
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/MenuPlay") && Stored(t, "OpenLevel", 2); }},
        {"map", "LevelsMap/Levels/Level3", "nothing: level 3 is locked", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/MenuPlay"); }},

        {"selector", "LevelsMap/LevelSelectorCanvas/LevelSelector/Panel/Close", "the selector closes", nullptr,
         [](TapsTest& t) { return Closed(t, "LevelsMap/LevelSelectorCanvas/LevelSelector"); }},

        {"pre-level", "CanvasGlobal/MenuPlay/Image/Close", "the menu closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/MenuPlay"); }},
        {"pre-level", "CanvasGlobal/MenuPlay/Image/BoostInfo", "the boost information", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostInfo"); }},
        {"pre-level", "CanvasGlobal/MenuPlay/Image/Boost1", "the boost shop (none in stock)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostShop"); }},
        {"pre-level", "CanvasGlobal/MenuPlay/Image/Boost2", "the boost shop (none in stock)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostShop"); }},
        {"pre-level", "CanvasGlobal/MenuPlay/Image/Boost3", "the boost shop (none in stock)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostShop"); }},
        {"pre-level", "CanvasGlobal/MenuPlay/Image/Play", "the level starts", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/MenuPlay") && A(t).lm().gameStatus() != GameState::Map; }},

        {"settings", "CanvasGlobal/Settings/Image/Close", "settings close", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/Settings"); }},
        {"settings", "CanvasGlobal/Settings/Image/Done", "settings close", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/Settings"); }},
        {"settings", "CanvasGlobal/Settings/Image/Sound/Button", "sound off", nullptr,
         [](TapsTest& t) { return Stored(t, "Sound", 0) && Opened(t, "CanvasGlobal/Settings/Image/Sound/SoundOff"); }},
        {"settings", "CanvasGlobal/Settings/Image/Music/Button", "music off", nullptr,
         [](TapsTest& t) { return Stored(t, "Music", 0) && Opened(t, "CanvasGlobal/Settings/Image/Music/MusicOff"); }},
        {"settings", "CanvasGlobal/Settings/Image/Motion/Button", "reduced motion on", nullptr,
         [](TapsTest& t) {
             // Both the setting and its picture have to follow, so a switch that changes only one
             // of them fails.
             return game::ReducedMotion() && Opened(t, "CanvasGlobal/Settings/Image/Motion/MotionOff");
         }},
        {"settings", "CanvasGlobal/Settings/Image/HowToPlay", "the tutorial", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/Tutorial"); }},

        {"tutorial", "CanvasGlobal/Tutorial/Image/NextPage", "the second page", nullptr,
         [](TapsTest& t) {
             // Page 1 must also be gone; otherwise a second page laid over the first would pass.
             return Opened(t, "CanvasGlobal/Tutorial/Image/Page2") && Closed(t, "CanvasGlobal/Tutorial/Image/Page1");
         }},
        {"tutorial", "CanvasGlobal/Tutorial/Image/Back", "the first page stays (no page before it)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/Tutorial/Image/Page1"); }},
        {"tutorial", "CanvasGlobal/Tutorial/Image/Close", "the tutorial closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/Tutorial"); }},
        {"tutorial", "CanvasGlobal/Tutorial/Image/Ok", "the tutorial closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/Tutorial"); }},

        {"gem shop", "CanvasGlobal/GemsShop/Image/Close", "the shop closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/GemsShop"); }},
        {"gem shop", "CanvasGlobal/GemsShop/Image/Pack1/Buy", "no store on this device, said in the log", nullptr,
         [](TapsTest&) { return engine::Log::Contains("purchases are not available on this device"); }},
        {"gem shop", "CanvasGlobal/GemsShop/Image/Pack2/Buy", "no store on this device, said in the log", nullptr,
         [](TapsTest&) { return engine::Log::Contains("purchases are not available on this device"); }},
        {"gem shop", "CanvasGlobal/GemsShop/Image/Pack3/Buy", "no store on this device, said in the log", nullptr,
         [](TapsTest&) { return engine::Log::Contains("purchases are not available on this device"); }},
        {"gem shop", "CanvasGlobal/GemsShop/Image/Pack4/Buy", "no store on this device, said in the log", nullptr,
         [](TapsTest&) { return engine::Log::Contains("purchases are not available on this device"); }},

        {"life shop", "CanvasGlobal/LiveShop/Image/Close", "the shop closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/LiveShop"); }},
        {"life shop", "CanvasGlobal/LiveShop/Image/BuyLife", "the gem shop (too few gems)",
         [](TapsTest&) { game::InitScript::Coins = 0; },
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/GemsShop"); }},

        {"boost shop", "CanvasGlobal/BoostShop/Image/Close", "the shop closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/BoostShop"); }},
        {"boost shop", "CanvasGlobal/BoostShop/Image/BoostInfo", "the boost information", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostInfo"); }},
        {"boost shop", "CanvasGlobal/BoostShop/Image/BuyBoost1", "the gem shop (too few gems)",
         [](TapsTest&) { game::InitScript::Coins = 0; },
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/GemsShop"); }},
        {"boost shop", "CanvasGlobal/BoostShop/Image/BuyBoost2", "the gem shop (too few gems)",
         [](TapsTest&) { game::InitScript::Coins = 0; },
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/GemsShop"); }},
        {"boost shop", "CanvasGlobal/BoostShop/Image/BuyBoost3", "the gem shop (too few gems)",
         [](TapsTest&) { game::InitScript::Coins = 0; },
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/GemsShop"); }},

        {"boost info", "CanvasGlobal/BoostInfo/Image/Close", "the information closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/BoostInfo"); }},
        {"boost info", "CanvasGlobal/BoostInfo/Image/Ok", "the information closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/BoostInfo"); }},
        {"reward", "CanvasGlobal/Reward/Image/Ok", "the notice closes", nullptr,
         [](TapsTest& t) { return Closed(t, "CanvasGlobal/Reward"); }},

        {"level", "Level/Canvas/Hud/Pause", "the pause menu", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/MenuPause"); }},
        {"level", "Level/Canvas/Boosts/ExtraMoves", "the boost shop (none in stock)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostShop"); }},
        {"level", "Level/Canvas/Boosts/Bomb", "the boost shop (none in stock)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostShop"); }},
        {"level", "Level/Canvas/Boosts/Hand", "the boost shop (none in stock)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostShop"); }},
        {"level", "Level/Canvas/Boosts/Random_color", "the boost shop (none in stock)", nullptr,
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/BoostShop"); }},

        {"pause", "CanvasGlobal/MenuPause/Image/Resume", "play goes on", nullptr,
         [](TapsTest& t) {
             // Closing the menu alone would not do: the game must also have left Pause for
             // Playing.
             return Closed(t, "CanvasGlobal/MenuPause") && A(t).lm().gameStatus() == GameState::Playing;
         }},
        {"pause", "CanvasGlobal/MenuPause/Image/Quit", "the level is left", nullptr,
         [](TapsTest& t) {
             // Names the two states it must not be in and leaves open which one follows, so the
             // row holds whatever screen the player is led to.
             return Closed(t, "CanvasGlobal/MenuPause") && A(t).lm().gameStatus() != GameState::Pause &&
                    A(t).lm().gameStatus() != GameState::Playing;
         }},
        {"pause", "CanvasGlobal/MenuPause/Image/Sound/Button", "sound off", nullptr,
         [](TapsTest& t) { return Stored(t, "Sound", 0); }},
        {"pause", "CanvasGlobal/MenuPause/Image/Music/Button", "music off", nullptr,
         [](TapsTest& t) { return Stored(t, "Music", 0); }},

        {"complete", "CanvasGlobal/MenuComplete/Image/Next", "on to the next level", nullptr,
         [](TapsTest& t) {
             // The status must have left Win as well, so a menu that merely closes does not count
             // as going on.
             return Closed(t, "CanvasGlobal/MenuComplete") && A(t).lm().gameStatus() != GameState::Win;
         }},
        {"last chance", "CanvasGlobal/PreFailed/Buy", "the gem shop (too few gems)",
         [](TapsTest&) { game::InitScript::Coins = 0; },
         [](TapsTest& t) { return Opened(t, "CanvasGlobal/GemsShop"); }},
        {"last chance", "CanvasGlobal/PreFailed/GiveUp", "the level is lost", nullptr,
         [](TapsTest& t) {
             // Giving up takes longer than other taps: with the 1.5 seconds inside Tap the failed
             // menu gets 4.5 seconds to appear.
             A(t).RunSeconds(3);
             return A(t).lm().gameStatus() == GameState::GameOver && Opened(t, "CanvasGlobal/MenuFailed");
         }},
        {"failed", "CanvasGlobal/MenuFailed/Image/Map", "the map", nullptr,
         [](TapsTest& t) { return A(t).lm().gameStatus() == GameState::Map; }},
    };
    return rows;
}

const ScreenCase& ScreenNamed(const std::string& name) {
    for (const ScreenCase& s : Screens()) {
        // The left side is a std::string, so this compares the text and not the two pointers.
        if (name == s.name) return s;
    }
    // A misspelt screen name in a row ends up here. The exception ends the test as a failure, so
    // the rows after it are not run.
    throw std::runtime_error("no screen " + name);
}

// Guards one direction only, a drawn button without a row. A row whose button is gone shows up in
// the other test as "not shown".
TEST_P(TapsTest, EveryVisibleButtonHasARow) {
    for (const ScreenCase& screen : Screens()) {
        SCOPED_TRACE(screen.name);
        // The framework has already called SetUp once, so each round tears down first and sets up
        // after. The last round leaves one SetUp open for the framework's own TearDown.
        TearDown();
        SetUp();
        screen.open(*this);
        std::set<std::string> listed;
        for (const Row& row : Rows()) {
            // Gathers this screen's paths into a set; two rows for the same button simply merge.
            if (screen.name == std::string(row.screen)) listed.insert(row.button);
        }
        for (const char* root : screen.roots) {
            // An empty result passes without a word, so an opener must really bring its screen up
            // for this to test anything.
            for (GameObject* button : ButtonsUnder(Object(root))) {
                // The level selector's own level buttons are the map's nodes again, tested there.
                const std::string path = PathOf(*button);
                if (path.find("/LevelSelector/Pages/") != std::string::npos) continue;
                // Not fatal, so one run names every button that lacks a row.
                EXPECT_TRUE(listed.count(path)) << path << " is drawn on the " << screen.name << " screen with no row";
            }
        }
    }
}

TEST_P(TapsTest, EveryButtonTakesItsTapAndDoesWhatItSays) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(::testing::Message() << row.screen << ": " << row.button << " -> " << row.expect);
        // A fresh start for every row, as the executable's start-up makes it.
        TearDown();
        SetUp();
        platform.openedUrls.clear();
        platform.sharedTexts.clear();
        ScreenNamed(row.screen).open(*this);
        // After the screen's opener, so values set here are not overwritten by it: the purse
        // emptied for a "too few gems" row is still empty at the tap.
        if (row.open) row.open(*this);
        // Looked up only now, since openers may load another scene and the pointer has to belong
        // to the current one.
        GameObject* target = engine::GameObject::Find(row.button);
        if (target == nullptr) {
            ADD_FAILURE() << "not shown";
            // The failure above does not stop the test, so the row is skipped here before the null
            // target is used, and the other rows still run.
            continue;
        }
        // Map nodes such as Level1 have no Button. For them the hit test has to find no widget at
        // all, while for a button it has to find the button or something inside it.
        const bool world = target->GetComponent<engine::Button>() == nullptr;
        const engine::Vec2 at = engine::EventSystem::ScreenPointOf(*target);
        // Checked before the tap and apart from it: a button under a notch or past the edge might
        // still take a simulated tap, but a player could hardly reach it.
        EXPECT_TRUE(engine::Screen::Safe().Contains(at))
            << "drawn at (" << at.x << ", " << at.y << "), off the safe screen";
        const Aim aim = Tap(*target);
        if (world) {
            EXPECT_EQ(aim.hit, "") << "a widget covers it";
        } else {
            EXPECT_TRUE(aim.reached) << "the tap landed on " << (aim.hit.empty() ? "nothing" : aim.hit);
        }
        // Runs even when the aim was wrong, so a report tells a covered button apart from one that
        // was hit and did nothing.
        EXPECT_TRUE(row.check(*this)) << "did not follow";
    }
}

// Both tests run in full for each size, from tall phones through a tablet shape to a wide window.
INSTANTIATE_TEST_SUITE_P(Shapes, TapsTest,
                         ::testing::Values(engine::Vec2{1080, 1920}, engine::Vec2{1080, 2400}, engine::Vec2{1536, 2048},
                                           engine::Vec2{1280, 720}),
                         [](const auto& info) {
                             // Gives the runs readable names such as 1080x1920. The sizes are cast
                             // to whole numbers because a test name may hold no decimal point.
                             return fmt::format("{}x{}", static_cast<int>(info.param.x),
                                                static_cast<int>(info.param.y));
                         });

}  // namespace
