#pragma once
// Board: the level's grid of cells and pieces in the scene. The rules of the level are the
// rules core's (game/rules): the board starts it on the level's cells, hands it the player's
// swaps and boosts, and plays what it did, event by event at the game time it did it, with
// the pieces' and cells' animations (board_player.h). Nothing here decides a rule.
//
// The board reads the level's fields and tells its owner (board_owner.h) what the player is
// to see of the limit, the score, the goal and the state of play. Its timed looks run on the
// host component, whose object also parents the explosion pool and the event player.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"
#include "game/board/board_owner.h"
#include "game/rules/level_fields.h"
#include "game/rules/piece_types.h"
#include "game/rules/rules_core.h"

namespace game {

class Square;
class Item;
class BoardPlayer;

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

    // Set while the board shows what the rules did: input is refused until it has caught up.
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

    // [SECTION] the rules (board_rules.cpp)
    // The level in play. Every rule decision is its: the pieces dealt, what a swap does, the
    // cascade, the score, the goal, the limit and the result.
    RulesCore rules;
    // Scenario and test switch: the cascade's refill creates no pieces.
    bool refillDisabled = false;
    // Swaps handed to the rules this level, standing or not (the playtest counts them).
    int swapsPlayed = 0;
    // Starts the rules on the level's cells with `seed` and shows the pieces they deal; play
    // starts when the rules' clock reaches the end of the board's one-second entry.
    void StartRules(uint64_t seed);
    // The player's swap of the piece at (col, row) towards (dc, dr); false when the board is
    // busy or the rules refuse it (a swap that makes nothing still plays there and back).
    bool PlaySwap(const RulesMove& move);
    // The tap boosts on the piece at (col, row); false when refused.
    bool PlayBomb(int col, int row);
    bool PlayRandomColor(int col, int row);
    // Five more moves, or thirty seconds, now.
    void PlayExtraLimit();
    // The level lost on its limit goes on with `extra` more moves or seconds.
    void PlayContinue(int extra);
    // Developer keys: the reshuffle now, the level won now, the limit set.
    void PlayReshuffle();
    void PlayWinNow();
    void PlaySetLimit(int limit);
    // The board has shown everything the rules did, and play can take the next input.
    bool AtRest() const;
    // The level is left: what the rules did and the board has not shown yet is dropped, so
    // nothing of it (a result decided in the last cascade) reaches the screen that follows.
    void StopShowing();
    // The pieces shown again from the rules' board, at once (scenario and debug boards).
    void ShowRulesBoard();
    // The piece the rules know by `id`, while it is on the board.
    Item* PieceById(int id) const;
    // The cell the rules call k.
    Square* SquareAt(int k) const;

    // Start-up, once: the explosion pool.
    void StartUpBoard();
    // Level preparation: firstSquarePosition at the origin, an empty squaresArray of
    // maxRows x maxCols, and the lock released.
    void ResetBoard();
    // Builds the cells and starts the entry slide.
    void GenerateLevel();
    // The level file's record of cell (col, row); a plain empty cell past the records.
    SquareBlocks CellRecord(int col, int row) const;
    void CreateSquare(int col, int row, bool chessColor);
    void CreateObstacles(int col, int row, engine::GameObject& square, SquareTypes type);
    void GenerateOutline();
    // Clips the pieces to the board's cells.
    void ShapeClip();
    void AnimateField(engine::Vec3 pos);
    // The explosion pool of 20, created once at start-up.
    void CreateExplosionPool();
    engine::GameObject* GetExplFromPool();

    Square* GetSquare(int col, int row, bool safe = false) const;
    std::vector<Item*> GetRow(int row) const;
    std::vector<Item*> GetColumn(int col) const;
    std::vector<Square*> GetBottomRow() const;
    std::vector<Item*> GetItems() const;
    engine::Vec2 GetPosition(const Item& item) const;
    engine::Vec2 GetPosition(const Square& square) const;
    std::vector<Item*> GetItemsAround(const Square& square) const;

    // Every piece back in the middle of its cell.
    void CheckItemsPositions();
    // The stripe's beam over `at`, along the row or down the column.
    void StrippedShow(engine::Vec3 at, bool horrizontal);

    // A sound of the effects roster by field name (index -1: a random entry of a list field),
    // played through the owner and always recorded in PlayedSounds() (board_sounds.h).
    void BoardPlaySound(const std::string& name, int index = -1);

    // The board is still showing what the rules did (scenarios, bots, benchmarks).
    bool BoardBusy() const { return !AtRest(); }

private:
    friend class BoardPlayer;
    engine::RoutineHandle StartRoutine(engine::Routine routine) { return host_.StartRoutine(std::move(routine)); }
    // Plays the events the rules recorded from here on (board_player.cpp).
    BoardPlayer& Player();
    // One event shown (board_events.cpp).
    void ShowEvent(const RulesEvent& e);
    void ShowCreated(const RulesEvent& e);
    void ShowDestroyed(const RulesEvent& e);
    void ShowChanged(const RulesEvent& e);
    void ShowMoved(const RulesEvent& e);
    void ShowFell(const RulesEvent& e);
    void ShowHit(const RulesEvent& e);
    void ShowFired(const RulesEvent& e);
    void ShowCollected(const RulesEvent& e);
    void ShowState(const RulesEvent& e);
    // The board has caught up with the rules after showing a move.
    void ShowRest();
    engine::Vec3 CellWorld(int k) const;
    // A move the rules played: the lock set until the board has shown it.
    void Played();

    std::unordered_map<int, engine::Ref<Item>> pieces_;  // by the rules' id
    int exchangePartner_ = 0;                            // the second piece of a swap whose exchange is under way
    int fallSteps_ = 0;                                  // the falls of the move being shown, for the praise
    double lastFall_ = -1;                               // the time of the last fall shown
    double lastBombFired_ = -1;                          // pieces a colour bomb takes get the replace effect

    engine::Component& host_;
    BoardOwner& owner_;
    const LevelFields& level_;
};

}  // namespace game
