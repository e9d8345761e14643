// The game flow: every write of the state and its entry work, level preparation, and the seed
// each level's rules start from.
#include "game/core/level_manager.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "engine/ui/wrap_text.h"
#include "game/board/ai.h"
#include "game/core/board_fit.h"
#include "game/core/level_reader.h"

namespace game {
namespace {

engine::KeyValueStore& Store() { return engine::Engine::Get().Store(); }

// Named child of "CanvasGlobal", the popup menus' canvas; nullptr when either is absent.
engine::GameObject* GlobalMenu(const char* name) {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    if (!canvas) return nullptr;
    engine::Transform* child = canvas->transform.Find(name);
    return child ? &child->gameObject() : nullptr;
}

void ActivateGlobalMenu(const char* name) {
    if (engine::GameObject* menu = GlobalMenu(name)) {
        menu->SetActive(true);
    } else {
        engine::Log::Warning("No \"CanvasGlobal/{}\" to open", name);
    }
}

// Whether a popup of "CanvasGlobal" is shown (the level-error notice is not a popup). On the map
// the back key then belongs to that popup: it closes itself, and the same press must not also
// leave for the start screen.
bool AnyGlobalMenuShown() {
    engine::GameObject* canvas = engine::GameObject::Find("CanvasGlobal");
    if (!canvas) return false;
    for (engine::Transform* child : canvas->transform.children()) {
        if (child->gameObject().activeSelf() && child->gameObject().name != "LevelError") return true;
    }
    return false;
}

// Hit testing off and on again, so a canvas that was hidden behind the other screen answers
// the next touch with its current widgets.
void RefreshHitTesting(engine::GameObject* canvasObject) {
    if (!canvasObject) return;
    if (auto* canvas = canvasObject->GetComponent<engine::Canvas>()) {
        canvas->raycasterEnabled = false;
        canvas->raycasterEnabled = true;
    }
}

}  // namespace

// [SECTION] lifecycle

LevelManager::LevelManager() = default;

void LevelManager::Raise(const std::vector<GameStateEvents>& event) {
    // A subscriber may attach or detach while the event runs.
    std::vector<GameStateEvents> subscribers = event;
    for (auto& fn : subscribers) {
        if (fn) fn();
    }
}

void LevelManager::ResetStatics() {
    Score = 0;
    levelStarts = 0;
    PreviousLevel = 0;
    fromLevelComplete = false;
    for (auto* event :
         {&OnMapState, &OnEnterGame, &OnLevelLoaded, &OnMenuPlay, &OnMenuComplete, &OnStartPlay, &OnWin, &OnLose}) {
        event->clear();
    }
}

void LevelManager::Awake() {
    THIS = this;
    Instance = this;
}

void LevelManager::Start() {
    board.StartUpBoard();
    THIS = this;
    Instance = this;
    passLevelCounter = 0;
}

void LevelManager::Update() {
    HandleBackKey();
    HandleInput();
}

void LevelManager::OnApplicationPause(bool paused) {
    // The same pause the back key gives, with time stopped at once rather than when the menu
    // has finished showing: the player comes back to the pause menu and nothing ran meanwhile.
    if (!paused || GameStatus != GameState::Playing) return;
    ActivateGlobalMenu("MenuPause");
    SetGameStatus(GameState::Pause);
}

void LevelManager::OnDestroy() {
    if (THIS == this) THIS = nullptr;
    if (Instance == this) Instance = nullptr;
}

// [SECTION] state machine

void LevelManager::SetGameStatus(GameState state) {
    GameStatus = state;
    hooks.checkAdsEvents(state);
    switch (state) {
        case GameState::Map:
            board.StopShowing();
            if (!PlayOpenLevelTest()) EnableMap(true);
            RatingCheck();
            break;
        case GameState::PrepareGame:
            // A level that cannot be read is never started: nothing is counted, the music
            // stays, and the player stays where they were.
            if (!LoadLevel()) {
                GameStatus = GameState::Map;
                break;
            }
            passLevelCounter += 1;
            hooks.playMusic(1);
            PrepareGame();
            break;
        case GameState::PrePlayNextLevel: {
            bool opened = true;
            if (PlayOpenLevelTest()) {
                opened = GameStatus != GameState::Map;
            } else {
                EnableMap(true);
                const int n = Store().GetInt("OpenLevel");
                fromLevelComplete = true;
                PreviousLevel = n;
                Store().SetInt("OpenLevel", n + 1);
                Store().Save();
                opened = LoadLevel();
                hooks.setProfileOpenLevel(n + 1);
            }
            // No pre-level menu for a level that does not load (past the last level, or
            // a broken file): the player stays on the map with the message.
            if (opened) StartRoutine(ShowNextLevelPopup());
            RatingCheck();
            break;
        }
        case GameState::Playing:
            engine::Time::SetTimeScale(1);
            AI::StartSearch(board);
            break;
        case GameState::GameOver:
            if (!GoingToMap) hooks.adLogic();
            GoingToMap = false;
            ActivateGlobalMenu("MenuFailed");
            break;
        case GameState::Pause: engine::Time::SetTimeScale(0); break;
        case GameState::PreWinAnimations: endOfLevel = StartRoutine(PreWinAnimationsCor()); break;
        case GameState::Win:
            if (board.rules.State() == RulesState::Win) StoreEndOfLevel();
            ActivateGlobalMenu("MenuComplete");
            hooks.playSound("complete", 1);
            hooks.adLogic();
            break;
        case GameState::WaitForPopup: InitLevel(); break;
        case GameState::PreFailed: ActivateGlobalMenu("PreFailed"); break;
        default: break;
    }
}

bool LevelManager::PlayOpenLevelTest() {
    if (Store().GetInt("OpenLevelTest") <= 0) return false;
    SetGameStatus(GameState::PrepareGame);
    Store().SetInt("OpenLevelTest", 0);
    Store().Save();
    // The level did not load: show the map it was meant to skip.
    if (GameStatus == GameState::Map) EnableMap(true);
    return true;
}

void LevelManager::RatingCheck() {
    if (passLevelCounter <= 0) return;
    const int every = hooks.showRateEvery();
    if (every <= 0 || passLevelCounter % every != 0) return;
    if (Store().GetInt("Rated") != 0) return;
    hooks.showRate();
}

void LevelManager::HandleBackKey() {
    if (!engine::Input::GetKeyUp("Escape")) return;
    switch (GameStatus) {
        case GameState::Playing: ActivateGlobalMenu("MenuPause"); break;
        case GameState::Map:
        case GameState::PrePlayNextLevel:
            if (!AnyGlobalMenuShown()) GoHome();
            break;
        default: break;
    }
}

// [SECTION] level preparation

void LevelManager::PrepareGame() {
    // Nothing is spent outside Playing.
    SetActivatedBoost(nullptr);
    progress.Reset();
    HideTargetPanels();
    HideScoreBar();
    EnableMap(false);
    if (GameField) GameField->transform.localPosition = {};
    board.ResetBoard();
    LoadLevel();
    // The next start of any level reads its file afresh.
    keptLevel.reset();
    TargetBlocks = CountTargetBlocks(*this);
    if (Level) {
        if (engine::Transform* banner = Level->transform.Find("Canvas/PrePlay")) banner->gameObject().SetActive(true);
    }
    ShowInGameBoosts(limitType);
}

void LevelManager::InitLevel() {
    // The pieces start their routines as they are made, so the field is switched on first.
    if (GameField) GameField->SetActive(true);
    GenerateLevel();
    // The board fills the gap between the goal panel and the boost row, whatever its size.
    ApplyBoardFit(*this);
    GenerateOutline();
    board.StartRules(NextLevelSeed());
    ShowScoreBar();
    InitTargets();
    if (GameField) GameField->SetActive(true);
}

int LevelManager::StoredOpenLevel() {
    const int stored = Store().GetInt("OpenLevel");
    return stored == 0 ? 1 : stored;
}

bool LevelManager::LoadLevel() { return LoadDataFromLocal(StoredOpenLevel()); }

bool LevelManager::LoadDataFromLocal(int level) {
    const std::string resource = LevelResourcePath(level);
    const std::string fileName = engine::Resources::PathOf(resource);
    std::string problem = "level file not found";
    if (!keptLevel || keptLevel->level != level || keptLevel->files != engine::Resources::Generation()) {
        keptLevel.reset();
        engine::LoadedFile file = engine::Resources::Read(resource);
        if (file.bytes) {
            keptLevel = KeptLevel{level, std::move(*file.bytes), engine::Resources::Generation()};
        } else if (!file.missing) {
            problem = "the level file " + file.problem;
        }
    }
    LevelReadResult result;
    if (keptLevel) {
        result = ReadLevelText(keptLevel->text, fileName, *this);
    } else {
        result.fileName = fileName;
        result.AddError(0, problem);
    }
    if (result.HasErrors()) {
        for (const LevelProblem& problem : result.problems) engine::Log::Error("{}", result.Format(problem));
        ShowLevelError(fmt::format("Level {} can't be played", level));
        return false;
    }
    currentLevel = level;
    return true;
}

void LevelManager::ShowLevelError(const std::string& message) {
    engine::GameObject* box = GlobalMenu("LevelError");
    if (!box) return;
    if (auto* text = box->GetComponentInChildren<engine::Text>(true)) text->text = engine::WrapText(message, 34);
    // Over every menu open now; menus opened while it shows are raised only above other menus.
    box->transform.SetAsLastSibling();
    box->SetActive(true);
    StopRoutine(levelErrorHide);
    levelErrorHide = StartRoutine(HideLevelErrorLater());
}

engine::Routine LevelManager::HideLevelErrorLater() {
    // Real seconds: the message must go away even when the game is paused.
    co_await engine::RealSeconds(3);
    if (engine::GameObject* box = GlobalMenu("LevelError")) box->SetActive(false);
}

// [SECTION] screens and camera

float LevelManager::MapCameraSize(float windowWidth, float windowHeight) {
    if (windowWidth <= 0) return 5.3f;
    const float ratio = windowHeight / windowWidth;
    // Two decimals with ties to even (the default rounding mode), back to a 32-bit float.
    const float r = static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0);
    struct Row {
        float r, size;
    };
    static constexpr Row kTable[] = {{1.6f, 6.25f},  {1.78f, 5.3f}, {1.5f, 5.9f},
                                     {1.33f, 5.25f}, {1.67f, 6.6f}, {1.25f, 4.9f}};
    for (const Row& row : kTable) {
        if (r == row.r) return row.size;
    }
    return 5.3f;
}

void LevelManager::EnableMap(bool enable) {
    auto* camera = GetComponent<engine::Camera>();
    if (enable) {
        if (camera) {
            const engine::Vec2 window = engine::Engine::Get().platform().WindowSize();
            camera->orthographicSize = MapCameraSize(window.x, window.y);
        }
    } else {
        hooks.storeDateOfExit();
        if (camera) camera->orthographicSize = kLevelCameraSize;
        RefreshHitTesting(engine::GameObject::Find("CanvasGlobal"));
        if (Level) {
            if (engine::Transform* canvas = Level->transform.Find("Canvas")) RefreshHitTesting(&canvas->gameObject());
        }
    }
    if (LevelsMap) LevelsMap->SetActive(enable);
    if (Level) Level->SetActive(!enable);
    if (enable) {
        if (GameField) GameField->SetActive(false);
    } else if (camera) {
        camera->transform().SetPosition({0, 0, -10});
    }
    if (GameField) {
        // Destroys wait for the end of the frame, in a frame or outside one, so the list holds
        // still while it is walked.
        for (engine::Transform* child : GameField->transform.children()) engine::Destroy(&child->gameObject());
    }
}

engine::Routine LevelManager::ShowNextLevelPopup() {
    co_await engine::Seconds(1);
    // The rating prompt asked for at the same moment is answered first: the pre-level menu
    // opened over it would hide it, and its Play would start the level under a prompt that
    // is still open while the board takes swaps.
    for (;;) {
        engine::GameObject* rate = GlobalMenu("Rate");
        if (rate == nullptr || !rate->activeSelf()) break;
        co_await engine::NextFrame();
    }
    ActivateGlobalMenu("MenuPlay");
}

void LevelManager::GoHome() { StartRoutine(GotoScreen("main")); }

engine::Routine LevelManager::GotoScreen(std::string screen) {
    co_await engine::NextFrame();
    engine::Engine::Get().LoadScene(screen);
}

// [SECTION] the level's seed

uint64_t LevelManager::NextLevelSeed() {
    const uint64_t seed = engine::Random::CurrentSeed();
    const int n = levelStarts++;
    if (n == 0) return seed;
    // splitmix64 of the seed and the start's number.
    uint64_t z = seed + static_cast<uint64_t>(n) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace game
