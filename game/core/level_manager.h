#pragma once
// LevelManager: the one component that runs a level from the map to the result. It owns the
// game state, the board, the level's goal and limit and the score.
//
// The class is shared by several parts of the game; each keeps its members in its own
// [SECTION] below and its definitions in its own .cpp file:
//   flow      game/core/level_manager.cpp          (states, preparation, ticker, win/lose)
//   board     game/board/*.cpp                      (construction, queries, cascade, hints)
//   targets   game/core/targets*.cpp                (goals, score, stars, end of level)
//   input     game/core/input*.cpp, boosts          (touches, boosts)
// Add members only inside your own section.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/board/piece_set.h"
#include "game/board/search/combine_manager.h"
#include "game/core/flow_hooks.h"
#include "game/core/game_state.h"
#include "game/rules/level_fields.h"
#include "game/rules/piece_types.h"

namespace game {

class Square;
class Item;
class BoostIcon;

using GameStateEvents = std::function<void()>;

class LevelManager : public engine::Component, public LevelFields {
public:
    // [SECTION] flow: singletons and shared values
    static inline LevelManager* THIS = nullptr;
    static inline LevelManager* Instance = nullptr;
    static inline int Score = 0;
    static inline int PreviousLevel = 0;
    static inline bool fromLevelComplete = false;

    // The eight game-flow events; OnLevelLoaded and OnStartPlay are raised.
    static inline std::vector<GameStateEvents> OnMapState, OnEnterGame, OnLevelLoaded, OnMenuPlay, OnMenuComplete,
        OnStartPlay, OnWin, OnLose;
    static void Raise(const std::vector<GameStateEvents>& event);
    // Every value above and DragBlocked back to its start, the events without subscribers: a
    // static added here is reset there too (ResetGameStatics, for a fresh game in one process).
    static void ResetStatics();

    GameState GameStatus = GameState::Map;
    GameState gameStatus() const { return GameStatus; }
    // Every write, even of the current state, runs that state's entry work.
    void SetGameStatus(GameState state);

    int passLevelCounter = 0;
    bool GoingToMap = false;
    int stars = 0;
    int moveID = 0;
    int TargetBlocks = 0;

    engine::GameObject* Level = nullptr;
    engine::GameObject* LevelsMap = nullptr;
    engine::GameObject* GameField = nullptr;

    // [SECTION] flow: designer-set values (read from assets/config at start-up)
    int scoreForItem = 10;
    int scoreForBlock = 100;
    int scoreForWireBlock = 100;
    int scoreForSolidBlock = 100;
    int scoreForThrivingBlock = 100;
    int oneStarCoin = 10, twoStarCoin = 10, threeStarCoin = 10;
    int FailedCost = 12;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    float squareWidth = 1.2f;
    float squareHeight = 1.2f;
    bool showPopupScores = true;
    bool FacebookEnable = false;

    // [SECTION] flow: operations
    LevelManager();

    // Where the profile, the ad network, the audio output and tests plug in; see flow_hooks.h.
    FlowHooks hooks;

    // Resets the level and reads its file (entry work of PrepareGame).
    void PrepareGame();
    // Builds the board and starts the level (entry work of WaitForPopup).
    void InitLevel();
    // Switches between the map screen and the level screen, sizing the camera for each.
    void EnableMap(bool enable);
    // Writes PreWinAnimations or PreFailed when the level is decided; otherwise nothing.
    void CheckWinLose();
    // The once-per-second ticker of time levels; ends in Map.
    engine::Routine TimeTick();
    // Opens "MenuPlay" one second after it starts.
    engine::Routine ShowNextLevelPopup();
    // Leaves for the "main" scene one frame later.
    void GoHome();
    engine::Routine GotoScreen(std::string screen);
    // Reads the level stored under "OpenLevel" (0: level 1) into the level fields. False when
    // the file is missing or refused: the problems are logged as FILE:LINE: reason, the player
    // sees "LevelError", and the fields and currentLevel keep what they held.
    bool LoadLevel();
    bool LoadDataFromLocal(int level);
    // The level that LoadLevel reads: stored "OpenLevel", or 1 when it is 0.
    static int StoredOpenLevel();
    // "OpenLevelTest" > 0: prepare the stored level at once and clear the key. False when unset.
    bool PlayOpenLevelTest();
    // The rating check of the Map and PrePlayNextLevel transitions.
    void RatingCheck();
    // The back key (released "Escape"): pause in Playing, home from Map and PrePlayNextLevel.
    void HandleBackKey();
    // Shows `message` on "CanvasGlobal/LevelError" for three seconds.
    void ShowLevelError(const std::string& message);
    // Orthographic size of the map camera for a window of the given pixel size.
    static float MapCameraSize(float windowWidth, float windowHeight);
    static constexpr float kLevelCameraSize = 8.2f;

    // The running time ticker (at most one).
    engine::RoutineHandle timeTicker;
    engine::RoutineHandle levelErrorHide;
    // The file of the level being opened, from its first read (the map's selection, the next
    // level after a win) until PrepareGame has built on it: one start reads the file once.
    struct KeptLevel {
        int level = 0;
        std::string text;
        uint64_t files = 0;  // the resources' generation it was read in
    };
    std::optional<KeptLevel> keptLevel;
    engine::Routine HideLevelErrorLater();

    // [SECTION] board
    // Construction, grid queries, matches, the cascade, hints and reshuffle: game/board/*.cpp.
    // The lock under which the board changes: set by a swap or boost, released by the cascade
    // and the regeneration; input is refused while it is set.
    static inline bool DragBlocked = false;

    std::vector<engine::Ref<Square>> squaresArray;  // row * maxCols + col; holes included
    engine::Vec2 firstSquarePosition;
    // Templates and sprites by resource path (registered by RegisterBoardTemplates).
    std::string squareTemplate = "Prefabs/Square";
    std::string itemTemplate = "Prefabs/Item";
    std::string squareSprite1 = "Sprites/cells/cell_dark";
    std::string blockTemplate = "Prefabs/Block";
    std::string doubleBlock = "Sprites/cells/block_2";
    std::string wireBlockTemplate = "Prefabs/WireBlock";
    std::string solidBlockTemplate = "Prefabs/SolidBlock";
    std::string undestroyableBlockTemplate = "Prefabs/UndestroyableBlock";
    std::string thrivingBlockTemplate = "Prefabs/ThrivingBlock";
    std::string stripesEffect = "Prefabs/Effects/Stripes";
    // Rounds off the rim where it turns into a hole (white, tinted by each band).
    std::string rimFillet = "Sprites/outline/rim_fillet";
    std::vector<engine::Ref<engine::GameObject>> itemExplPool;
    // The praise captions; one of them shows after a cascade of more than two steps in play.
    std::vector<engine::Ref<engine::GameObject>> gratzWords;

    CombineManager combineManager;
    std::vector<std::vector<engine::Ref<Item>>> combinedItems;
    std::vector<engine::Ref<Item>> destroyAnyway;
    engine::Ref<Item> lastDraggedItem;
    engine::Ref<Item> lastSwitchedItem;
    PieceSet countedSquares;  // every piece the last run scan looked at
    std::vector<std::vector<Item*>> newCombines;
    bool onlyFalling = false;
    bool matchesGot = false;
    bool thrivingBlockDestroyed = false;
    // Scenario and test switch: the cascade's refill creates no pieces.
    bool refillDisabled = false;
    // Recolouring rounds after which a board that keeps its runs is left as it is (logged).
    int maxRecolourRounds = 50;

    // Start-up, once: the explosion pool.
    void StartUpBoard();
    // Level preparation: firstSquarePosition at the origin, an empty squaresArray of
    // maxRows x maxCols, and the board's lock released.
    void ResetBoard();
    // Builds the cells and starts the entry animation, which writes Playing one second later.
    void GenerateLevel();
    void CreateSquare(int col, int row, bool chessColor);
    void CreateObstacles(int col, int row, engine::GameObject& square, SquareTypes type);
    void GenerateOutline();
    // Clips the pieces to the board's cells.
    void ShapeClip();
    void AnimateField(engine::Vec3 pos);
    void GenerateNewItems(bool falling);
    // The explosion pool of 20, created once at start-up.
    void CreateExplosionPool();
    engine::GameObject* GetExplFromPool();

    Square* GetSquare(int col, int row, bool safe = false) const;
    std::vector<Item*> GetRow(int row) const;
    std::vector<Item*> GetColumn(int col) const;
    std::vector<Square*> GetRowSquaresObstacles(int row) const;
    std::vector<Square*> GetColumnSquaresObstacles(int col) const;
    std::vector<Square*> GetBottomRow() const;
    std::vector<Item*> GetItems() const;
    engine::Vec2 GetPosition(const Item& item) const;
    engine::Vec2 GetPosition(const Square& square) const;
    std::vector<Item*> GetItemsAround(const Square& square) const;
    std::vector<Item*> GetItemsCross(const Square& square, const std::vector<Item*>& exceptList, int COLOR) const;

    std::vector<std::vector<Item*>> GetMatches(FindSeparating separating = FindSeparating::NONE, int matches = 3);
    void FindMatches();
    engine::Routine FindMatchDelay();
    engine::Routine FallingDown();
    bool IsAllDestoyFinished() const;
    bool IsAllItemsFallDown() const;
    bool IsIngredientFalling() const;
    void CheckItemsPositions();
    void StrippedShow(engine::GameObject& obj, bool horrizontal);
    void DestroyItems(bool withoutEffects);
    void DestroyDoubleBomb(int col);
    void ThrivingGrowth();
    bool CascadeRunning() const { return cascadeRunning_ > 0; }

    void NoMatches();
    engine::Routine NoMatchesCor();
    void ReGenLevel();
    engine::Routine RegenMatches(bool onlyFalling);
    // Recolours until no run of three is left, at most maxRecolourRounds rounds; false (and a
    // log line) when runs remain.
    bool RecolourMatches();

    // A sound of the effects roster by field name (index -1: a random entry of a list field),
    // played through hooks.playSound and always recorded in PlayedSounds() (board_sounds.h).
    void BoardPlaySound(const std::string& name, int index = -1);

    // Board work in flight, for "is the board at rest" checks (scenarios, bots, benchmarks).
    bool BoardBusy() const { return cascadeRunning_ > 0 || sweepsRunning_ > 0 || regenRunning_ > 0; }
    int cascadeRunning_ = 0;
    int sweepsRunning_ = 0;
    int regenRunning_ = 0;

    // [SECTION] targets
    // Goals, score, stars and the end of a level: game/core/targets*.cpp.
    // Goal pictures: index k (0 to 2) is ingredient kind k, index c + 3 is piece colour c.
    std::vector<std::string> ingrediendSprites;
    engine::GameObject* ingrObject = nullptr;  // collections, children "Ingr1" and "Ingr2"
    engine::GameObject* blocksObject = nullptr;
    engine::GameObject* scoreTargetObject = nullptr;
    engine::GameObject* star1Anim = nullptr;
    engine::GameObject* star2Anim = nullptr;
    engine::GameObject* star3Anim = nullptr;
    std::string popupScore = "Prefabs/PopupScore";  // floating label template, text child "Text"
    // "CanvasScore", kept between labels: a cascade floats dozens, and finding the canvas
    // by name walks the whole scene.
    engine::Ref<engine::GameObject> scoreCanvas;
    std::vector<engine::Color> scoresColors;
    std::vector<engine::Color> scoresColorsOutline;
    // True while a collected piece flies to the panel (the state of the flyer that changed last).
    bool ingredientFly = false;

    // Shows the one goal panel the level needs, merging two slots of the same kind.
    void InitTargets();
    // Hides the three goal panels and the star pictures (level preparation).
    void HideTargetPanels();
    // The score bar is switched on once the level is read, so its markers take this level's
    // star scores, and off while the next one is prepared.
    void ShowScoreBar();
    void HideScoreBar();
    // A destroyed piece or block layer: a flyer to the panel when it counts for the goal.
    void CheckCollectedTarget(engine::GameObject& _item);
    // Counts the piece for slot i at once, then flies the picture to the panel.
    engine::Routine StartAnimateIngredient(engine::Ref<engine::GameObject> item, int i);
    // The flight itself, to a panel of the goal; counts nothing.
    engine::Routine FlyToPanel(engine::Ref<engine::GameObject> item, engine::Ref<engine::GameObject> destination);
    // Ingredients in the lowest cells are destroyed by the next cascade pass.
    void CheckIngredient();
    std::vector<Item*> GetIngredients(int i);
    // Adds points, refreshes bar and stars, and floats a label when showPopupScores.
    void PopupScore(int value, engine::Vec3 pos, int color);
    void UpdateBar();
    // Raises stars as thresholds are passed and lights their pictures (never lowers).
    void CheckStars();
    // The win sequence: life back, moves to stripes, firing, banners, gems, best result, Win.
    engine::Routine PreWinAnimationsCor();
    // Gems a win with this many stars pays.
    int StarCoins(int starsCount) const;
    engine::RoutineHandle endOfLevel;

    // [SECTION] input and boosts
    // Touches, developer keys and boosts: game/core/input*.cpp, game/core/boost*.cpp.
    engine::Ref<BoostIcon> activatedBoost;
    // Icon of type None: what ActivatedBoost() returns when nothing is armed.
    engine::Ref<BoostIcon> emptyBoostIcon;
    std::vector<engine::Ref<BoostIcon>> InGameBoosts;
    // Pre-level boosts chosen for the coming level: pieces to convert.
    int BoostPackage = 0;
    int BoostStriped = 0;
    int BoostColorfullBomb = 0;

    // The armed boost, or emptyBoostIcon.
    BoostIcon* ActivatedBoost() const;
    // Arms v (locking the other in-level buttons); none spends the armed one in Playing.
    // ExtraMoves and ExtraTime take effect and are spent at once.
    void SetActivatedBoost(BoostIcon* v);
    void LockBoosts();
    // Level preparation: of the two limit boosts, the one for this kind of level.
    void ShowInGameBoosts(LIMIT kind);
    // Whether the armed boost is the Hand, which makes the next swap stand without a run.
    bool HandBoostArmed() const;
    void UnLockBoosts();
    // Applies and spends the chosen pre-level boosts on the filled board.
    void SetPreBoosts();
    // Up to count distinct random plain pieces.
    std::vector<Item*> GetRandomItems(int count);
    // Every special piece, in scene order.
    std::vector<Item*> GetAllExtaItems();
    void SetTypeByColor(int p, ItemsTypes nextType);
    // The per-frame touch and key handling.
    void HandleInput();
    // Space, W, L, F2 and F3; only with the developer keys on.
    void HandleDeveloperKeys();
    // The piece whose collider lies under the pointer, or none.
    Item* ItemUnderPointer() const;
    // The F2 / F3 debug dump of the pieces, in the scenario PIECES format.
    std::string DebugBoardPath() const;
    bool WriteDebugBoard(const std::string& path) const;
    bool ReadDebugBoard(const std::string& path);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Leaving the app mid-level (focus lost, minimised, sent to the background) pauses it.
    void OnApplicationPause(bool paused) override;
};

}  // namespace game
