#pragma once
// Board: the level's grid of cells and pieces in the scene, and everything that changes it:
// construction, grid queries, runs and combines, the cascade, the reshuffle and the hint
// search hookup. Its definitions are split by concern over game/board/*.cpp.
//
// The board reads the level's fields and asks its owner (board_owner.h) for the game state
// and for every change to the limit, the score and the goal. Its timed work runs on the host
// component, whose object also parents the explosion pool.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/board/board_owner.h"
#include "game/board/piece_set.h"
#include "game/board/search/combine_manager.h"
#include "game/rules/level_fields.h"
#include "game/rules/piece_types.h"

namespace game {

class Square;
class Item;

class Board {
public:
    Board(engine::Component& host, BoardOwner& owner, const LevelFields& level);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;

    BoardOwner& owner() const { return owner_; }
    engine::Component& host() const { return host_; }
    const LevelFields& level() const { return level_; }
    int maxCols() const { return level_.maxCols; }
    int maxRows() const { return level_.maxRows; }

    // The lock under which the board changes: set by a swap or boost, released by the cascade
    // and the regeneration; input is refused while it is set.
    static inline bool DragBlocked = false;
    // The lock released, for a fresh game in one process (ResetGameStatics).
    static void ResetStatics() { DragBlocked = false; }

    // The board's object in the scene, parent of the cells (made by the first GenerateLevel).
    engine::GameObject* GameField = nullptr;
    std::vector<engine::Ref<Square>> squaresArray;  // row * maxCols + col; holes included
    engine::Vec2 firstSquarePosition;
    // The cell pitch, set by the designers.
    float squareWidth = 1.2f;
    float squareHeight = 1.2f;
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
    // maxRows x maxCols, and the lock released.
    void ResetBoard();
    // Builds the cells and starts the entry animation, which writes Playing one second later.
    void GenerateLevel();
    // The level file's record of cell (col, row); a plain empty cell past the records.
    SquareBlocks CellRecord(int col, int row) const;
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

    // Up to count distinct random plain pieces.
    std::vector<Item*> GetRandomItems(int count);
    // Every special piece, in scene order.
    std::vector<Item*> GetAllExtaItems();
    // Gives every piece of colour p the kind nextType (striped: a random direction each).
    void SetTypeByColor(int p, ItemsTypes nextType);
    // The ingredients of goal slot i on the board.
    std::vector<Item*> GetIngredients(int i);
    // Ingredients in the lowest cells are destroyed by the next cascade pass.
    void CheckIngredient();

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
    // played through the owner and always recorded in PlayedSounds() (board_sounds.h).
    void BoardPlaySound(const std::string& name, int index = -1);

    // Board work in flight, for "is the board at rest" checks (scenarios, bots, benchmarks).
    bool BoardBusy() const { return cascadeRunning_ > 0 || sweepsRunning_ > 0 || regenRunning_ > 0; }
    int cascadeRunning_ = 0;
    int sweepsRunning_ = 0;
    int regenRunning_ = 0;

private:
    engine::RoutineHandle StartRoutine(engine::Routine routine) { return host_.StartRoutine(std::move(routine)); }

    engine::Component& host_;
    BoardOwner& owner_;
    const LevelFields& level_;
};

// A striped kind, across or down, drawn from the rules' random stream.
ItemsTypes RandomStripes();

}  // namespace game
