#pragma once
// LevelManager: the one component that runs a level from the map to the result. It owns the
// game state, the board, the level's goal and limit and the score.
//
// Its members sit in [SECTION]s below, each with its definitions in its own .cpp file:
//   flow          game/core/level_manager.cpp      (states, preparation, level seeds)
//   board         game/board/board.h               (the board it holds, and forwarders)
//   board owner   game/core/level_board_owner.cpp  (what the board asks of the flow)
//   targets       game/core/targets*.cpp           (goals, score, stars, end of level)
//   input         game/core/input*.cpp, boosts     (touches, boosts)
// Add members only inside your own section.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/board/board.h"
#include "game/board/board_owner.h"
#include "game/core/flow_hooks.h"
#include "game/core/level_progress.h"
#include "game/rules/game_state.h"
#include "game/rules/level_fields.h"
#include "game/rules/piece_types.h"

namespace game {

class Square;
class Item;
class BoostIcon;

using GameStateEvents = std::function<void()>;

class LevelManager : public engine::Component, public LevelFields, public BoardOwner {
public:
    // [SECTION] flow: singletons and shared values
    static inline LevelManager* THIS = nullptr;
    static inline LevelManager* Instance = nullptr;
    static inline int& Score = LevelProgress::Score;
    static inline int PreviousLevel = 0;
    static inline bool fromLevelComplete = false;

    // The eight game-flow events; OnLevelLoaded and OnStartPlay are raised.
    static inline std::vector<GameStateEvents> OnMapState, OnEnterGame, OnLevelLoaded, OnMenuPlay, OnMenuComplete,
        OnStartPlay, OnWin, OnLose;
    static void Raise(const std::vector<GameStateEvents>& event);
    // Every value above back to its start, the events without subscribers: a static added here
    // is reset there too (ResetGameStatics, for a fresh game in one process). The board's lock
    // DragBlocked is reset by its owner, Board::ResetStatics.
    static void ResetStatics();

    GameState GameStatus = GameState::Map;
    GameState gameStatus() const override { return GameStatus; }
    // Every write, even of the current state, runs that state's entry work.
    void SetGameStatus(GameState state) override;

    int passLevelCounter = 0;
    bool GoingToMap = false;
    engine::GameObject* Level = nullptr;
    engine::GameObject* LevelsMap = nullptr;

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
    // The seed of the rules for the level starting now: --seed for the first level of the
    // process, and a new one from it for each later start, so a replay replays them all.
    static uint64_t NextLevelSeed();
    static inline int levelStarts = 0;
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
    // The board of cells and pieces (game/board/board.h), and its parts under the names the
    // designers use on the flow.
    Board board{*this, *this, *this};
    static inline bool& DragBlocked = Board::DragBlocked;
    engine::GameObject*& GameField = board.GameField;
    std::vector<engine::Ref<Square>>& squaresArray = board.squaresArray;
    engine::Vec2& firstSquarePosition = board.firstSquarePosition;
    float& squareWidth = board.squareWidth;
    float& squareHeight = board.squareHeight;
    std::string& squareTemplate = board.squareTemplate;
    std::string& itemTemplate = board.itemTemplate;
    std::string& squareSprite1 = board.squareSprite1;
    std::string& blockTemplate = board.blockTemplate;
    std::string& doubleBlock = board.doubleBlock;
    std::string& wireBlockTemplate = board.wireBlockTemplate;
    std::string& solidBlockTemplate = board.solidBlockTemplate;
    std::string& undestroyableBlockTemplate = board.undestroyableBlockTemplate;
    std::string& thrivingBlockTemplate = board.thrivingBlockTemplate;
    std::vector<engine::Ref<engine::GameObject>>& itemExplPool = board.itemExplPool;

    // Sizes the level's cell records to the board, then builds it (see Board::GenerateLevel).
    void GenerateLevel();
    void GenerateOutline() { board.GenerateOutline(); }
    engine::GameObject* GetExplFromPool() { return board.GetExplFromPool(); }
    Square* GetSquare(int col, int row, bool safe = false) const { return board.GetSquare(col, row, safe); }
    std::vector<Square*> GetBottomRow() const { return board.GetBottomRow(); }
    std::vector<Item*> GetItems() const { return board.GetItems(); }
    // [SECTION] board owner: the flow's answers to its board (game/core/level_board_owner.cpp)
    RulesConfig LevelRulesConfig() override;
    void ShowLimit(int limit) override;
    void ShowMoves(int moves) override;
    void ShowScore(int points, engine::Vec3 at, int color) override;
    void ShowBlockCleared() override;
    void ShowCollected(int slot, engine::GameObject* piece, engine::Vec3 at) override;
    void HandSpent() override;
    void ShowLevelComplete() override;
    void PiecesGenerated() override;
    void PlaySound(const std::string& name, int index) override;

    // [SECTION] targets
    // Goals, score, stars and the end of a level: game/core/targets*.cpp.
    // The goal, the limit and the score of the level in play (level_progress.h), under the
    // designers' names.
    LevelProgress progress{*this};
    int& stars = progress.stars;
    int& moveID = progress.moveID;
    int& TargetBlocks = progress.TargetBlocks;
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
    // A destroyed piece or block layer that counts for the goal: a flyer to its panel.
    void CheckCollectedTarget(engine::GameObject& _item, int slot);
    // Counts the piece for slot i at once, then flies the picture to the panel.
    engine::Routine StartAnimateIngredient(engine::Ref<engine::GameObject> item, int i);
    // The flight itself, to a panel of the goal; counts nothing.
    engine::Routine FlyToPanel(engine::Ref<engine::GameObject> item, engine::Ref<engine::GameObject> destination);
    // Adds points, refreshes bar and stars, and floats a label when showPopupScores.
    void PopupScore(int value, engine::Vec3 pos, int color);
    void UpdateBar();
    // Raises stars as thresholds are passed and lights their pictures (never lowers).
    void CheckStars();
    // The win as the player sees it: the life back and the win stored at once, the label
    // while the rules fire the moves left, the banner (ShowLevelComplete), then the better
    // result stored and Win.
    engine::Routine PreWinAnimationsCor();
    // The end of a won level is done: what it added is stored before Win shows.
    void StoreEndOfLevel();
    int paidAtWin = 0;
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
    // The chosen pre-level boosts for the rules to put on the board, spent as they go.
    void SpendPreBoosts(RulesConfig& config);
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
