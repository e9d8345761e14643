#pragma once
// RulesCore: the rules of a level on a flat board, with no scene and no waits: the game's one
// place for them. It is built from a level's fields, plays swaps and boosts to the end of
// their cascades, and keeps the goal, the limit, the score and the stars. Where timing decides
// what happens (specials destroyed 0.1 s apart, the two colour-bomb sweeps, a plain piece's
// explosion before its cell is hit, collected pieces in flight, the seconds of a time level)
// the core runs a clock of game time, in 60 fps frames, and records each event at its time:
// the game's scene shows them then (rules_playback.h).
//
// The whole state, the random source included, is a plain value: copying a RulesCore copies
// a level in play, which is how a bot looks ahead. Recording the events is switched off by
// default, so copies that only look ahead pay nothing for them.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "game/rules/level_fields.h"
#include "game/rules/rules_events.h"
#include "game/rules/rules_random.h"
#include "game/rules/rules_types.h"

namespace game {

class RulesCore {
public:
    // [SECTION] level start (rules_core.cpp)
    // Builds the board of `level` and fills it as the game does at level start: pieces without
    // runs (ingredients and time bonuses by chance), the pre-level boosts, the goal slots of
    // one kind merged; play starts after the board's one-second entry. False, with `error`
    // set, for a level the flat board cannot hold.
    bool Start(const LevelFields& level, const RulesConfig& config, uint64_t seed, std::string* error = nullptr);

    // Gives the rules a new random source: a copy that looks ahead draws its refill from its
    // own, so what it finds is what a swap can be expected to do, not what the next pieces are.
    void Reseed(uint64_t seed) { random_ = RulesRandom(seed); }

    // Events are appended from here on while recording; TakeEvents hands them over.
    void SetRecording(bool on) { recording_ = on; }
    const std::vector<RulesEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

    // Puts a new piece of `color` and `type` at (col, row) (a colour bomb's colour is always
    // 555, an ingredient's 1000 + its kind), or takes it away: for tests and scenario boards.
    void PlacePiece(int col, int row, int color, ItemsTypes type);
    void RemovePiece(int col, int row) { PieceAt(Index(col, row)) = RulesPiece{}; }
    // Makes (col, row) a cell of `type` under `layers` layers (scenario boards).
    void SetCellForTest(int col, int row, SquareTypes type, int layers) {
        CellAt(Index(col, row)) = {type, static_cast<uint8_t>(layers)};
    }

    // [SECTION] reading the board
    int Cols() const { return cols_; }
    int Rows() const { return rows_; }
    bool On(int col, int row) const { return col >= 0 && row >= 0 && col < cols_ && row < rows_; }
    int Index(int col, int row) const { return row * cols_ + col; }
    const RulesCell& Cell(int col, int row) const { return cells_[static_cast<size_t>(Index(col, row))]; }
    const RulesPiece& Piece(int col, int row) const { return pieces_[static_cast<size_t>(Index(col, row))]; }
    bool HasPiece(int col, int row) const { return Piece(col, row).id != 0; }

    RulesState State() const { return state_; }
    bool Ended() const { return state_ == RulesState::Win || state_ == RulesState::PreFailed; }
    bool Won() const { return state_ == RulesState::Win || state_ == RulesState::PreWinAnimations; }
    // A cascade ran away (far beyond any the game's boards make): the run is reported stuck.
    bool Stuck() const { return stuck_; }
    int Score() const { return score_; }
    int Stars() const { return stars_; }
    int Limit() const { return limit_; }
    LIMIT LimitType() const { return limitType_; }
    int Moves() const { return moveID_; }  // swaps that stood and cost a move
    int TargetBlocks() const { return targetBlocks_; }
    const std::array<int, 2>& CollectLeft() const { return ingrCountTarget_; }
    Target Goal() const { return target_; }
    const std::array<CollectItems, 2>& CollectColors() const { return collectItems_; }
    const std::array<Ingredients, 2>& IngredientKinds() const { return ingrTarget_; }
    int StarScore(int star) const { return star == 1 ? star1_ : (star == 2 ? star2_ : star3_); }
    double Time() const { return now_; }
    // Pieces on the board whose kind is INGREDIENT of slot i's kind.
    int IngredientsOnBoard(int slot) const;

    // [SECTION] play (rules_play.cpp)
    // The swap of the piece at (col, row) with its neighbour towards (dc, dr), played to the
    // end of its cascade. False when it is refused (no piece, a cage, not playing) or swapped
    // back because it makes nothing; a swap back costs no move but its 0.4 s pass.
    bool Swap(const RulesMove& move);
    // Whether the swap would stand, without playing it.
    bool SwapStands(const RulesMove& move) const;
    // Every swap that would stand, in row-major order of the dragged piece, right before down.
    void ListSwaps(std::vector<RulesMove>& out) const;
    // The in-level boosts. Hand: the next swap stands without a run and costs no move.
    void ArmHand() { handArmed_ = true; }
    void DisarmHand() { handArmed_ = false; }
    bool HandArmed() const { return handArmed_; }
    // ExtraMoves / ExtraTime: 5 moves, or 30 seconds in a time level.
    void AddExtraLimit();
    // Bomb: destroys the piece at (col, row) (not a colour bomb or an ingredient), then the
    // cascade. False when refused.
    bool UseBomb(int col, int row);
    // Random_color: the plain pieces of the 3 x 3 block around (col, row) get new colours.
    bool UseRandomColor(int col, int row);
    // The pre-level boosts applied to the board as it stands: that many random plain pieces
    // become packages, colour bombs and stripes.
    void ApplyPreLevelBoosts(int packages, int stripes, int colourBombs) {
        config_.BoostPackage = packages;
        config_.BoostStriped = stripes;
        config_.BoostColorfullBomb = colourBombs;
        SetPreBoosts();
    }
    // The hint: the first swap that completes a run of three, in the game's search order.
    bool FindHint(RulesMove* move = nullptr) const;
    // No swap makes a run: the banner, the plain pieces vanish and new ones appear without
    // runs, as the game does a second after the board came to rest.
    void Reshuffle();
    // The same once that second has passed (a scene at rest counts it itself).
    void ReshuffleNow();
    // How long the board rests without a move before the reshuffle starts.
    static constexpr double kReshuffleAfter = 1.0;
    static constexpr int kFrameRate = 60;
    // Lets `seconds` of game time pass with the board at rest (a time level's clock runs).
    void Idle(double seconds);
    // The same for a whole number of 60 fps frames, as a scene at rest counts them; the clock
    // stops running once play stops (a collected piece landing wins or loses the level).
    void IdleFrames(int frames);
    // When something next falls due while the board rests: a destroy going on, a collected
    // piece landing, a time level's second. Infinity when nothing will.
    double NextDue() const;
    // The end of a won level: the moves left become stripes and everything special fires.
    void FinishLevel();
    // A level lost on its limit goes on: `extra` more moves or seconds, and play again.
    void Continue(int extra);
    // Developer keys: the level won as it stands (its end then plays), the limit set.
    void WinNow();
    void SetLimitNow(int limit) { SetLimit(limit); }

private:
    // A piece being destroyed whose routine goes on later, or a collected piece in flight.
    enum class TaskKind : uint8_t { PieceFinish, Flight };
    struct Task {
        double time = 0;
        int seq = 0;
        TaskKind kind = TaskKind::PieceFinish;
        int cell = -1;  // the cell the piece was destroyed in
        RulesPiece piece;
        bool showScore = false;
        bool scoreDone = false;  // score, time bonus and goal were counted when it started
        bool waited = false;     // it is going on after a wait
    };

    // [SECTION] clock and bookkeeping (rules_core.cpp)
    void Record(RulesEventKind kind, int piece, int cell, int toCell = -1, int value = 0, int color = 0,
                ItemsTypes type = ItemsTypes::NONE);
    void SetState(RulesState state);
    void SetLimit(int limit);
    // Moves the clock to `time`, doing on the way what falls due: tasks in their order, and the
    // seconds of a time level.
    void AdvanceTo(double time);
    // A routine's wait of `seconds` (a float, as the game's routines give it) ends in the first
    // later frame whose time has reached it; the game steps 60 frames a second and allows 1e-9
    // of rounding, so a wait of 0.1 s lasts seven frames (0.1f is a little over 0.1).
    void Wait(float seconds) { AdvanceTo(FrameAfter(now_, seconds)); }
    static double FrameAfter(double time, float seconds);
    void WaitFrames(int frames) { AdvanceTo((std::round(now_ * 60.0) + frames) / 60.0); }
    void AddTask(const Task& task);
    bool PieceTasksPending() const;
    void RunTask(Task task);
    void Tick();
    bool AllFallen() const { return state_ == RulesState::PreWinAnimations || now_ >= fallsEnd_; }
    bool IngredientFalling() const { return state_ == RulesState::PreWinAnimations || now_ < ingredientFallsEnd_; }
    void CheckWinLose();
    void PopupScore(int value, int cell, int color);
    void CheckStars();
    void CheckCollectedPiece(const RulesPiece& p, int cell);
    void StartFlight(int slot, int piece, int cell);
    int NewPieceId() { return ++lastPieceId_; }
    RulesCell& CellAt(int k) { return cells_[static_cast<size_t>(k)]; }
    const RulesCell& CellAt(int k) const { return cells_[static_cast<size_t>(k)]; }
    RulesPiece& PieceAt(int k) { return pieces_[static_cast<size_t>(k)]; }
    const RulesPiece& PieceAt(int k) const { return pieces_[static_cast<size_t>(k)]; }
    int FindPiece(int id) const;  // its cell, or -1

    // [SECTION] cells (rules_cells.cpp)
    static bool CanGoInto(SquareTypes t);
    static bool IsSolid(SquareTypes t);
    bool HasSolidAbove(int k) const;
    void DestroyBlock(int k);
    void ThrivingGrowth();
    // The piece made for an empty cell: its colour (or an ingredient) and its time bonus.
    void GenItem(int k, bool falling);
    void GenColor(int k, int exceptColor, bool onlyNONEType);
    void GenerateNewItems(bool falling);

    // [SECTION] matches (rules_matches.cpp)
    bool Joinable(int k) const;
    // Size of the run the one-cell search finds through cell k: vertical if three or more,
    // else horizontal, else 0.
    int RunSizeAround(int k) const;
    bool AnyRun() const;
    // The groups of the whole-board run scan, in the game's order, as cell lists.
    void ScanRuns(bool onlyFalling, std::vector<std::vector<int>>& groups) const;
    bool RecolourMatches(bool onlyFalling);
    struct Group {
        std::array<int, kRulesMaxShape> cells;  // a merged shape lists its shared cell twice
        int size = 0;
        ItemsTypes nextType = ItemsTypes::NONE;
    };
    // The combine build: the groups to destroy, with the carriers' nextType set.
    int BuildCombines(std::array<Group, kRulesMaxCells>& groups);
    ItemsTypes NextItemType(int hCount, int vCount);

    // [SECTION] destruction and specials (rules_destroy.cpp)
    void DestroyItem(int k, bool showScore, bool explEffect);
    void FinishDestroy(Task& task);
    void SpawnCarried(int k, const RulesPiece& from);
    void FireLine(int k, bool horizontal, int piece);
    void FirePackage(int k, int piece);
    void DestroyColor(int color);
    void CheckChocoBomb(int bombCell, int otherCell, int sweepCol);
    void CheckPackageAndPackage(int k1, int k2);
    void CheckPackageAndStripped(int k1, int k2);
    void SetTypeByColor(int color, ItemsTypes type);
    void ChangeType(int k, ItemsTypes type);
    // Two colour bombs: the columns from `col` rightwards and from col - 1 leftwards go one
    // pair every 0.3 s; the first pair at once, the rest by RunSweeps, which then starts the
    // cascade from the side that ends last.
    void DestroyDoubleBomb(int col);
    void RunSweeps();
    void DestroyColumn(int col);
    void GetRandomItems(int count, std::vector<int>& cells);
    void SetPreBoosts();
    bool DiedNow(int id) const;

    // [SECTION] cascade (rules_cascade.cpp)
    void FallingDown();
    void Gravity();
    void StartFalls();
    void Slides(bool& moved);
    void CheckIngredient();
    double FallSeconds(float distance) const;

    // [SECTION] level
    int cols_ = 0, rows_ = 0;
    Target target_ = Target::SCORE;
    LIMIT limitType_ = LIMIT::MOVES;
    int limit_ = 0;
    int colorLimit_ = 0;
    int star1_ = 0, star2_ = 0, star3_ = 0;
    std::array<int, 2> ingrCountTarget_{};
    std::array<CollectItems, 2> collectItems_{};
    std::array<Ingredients, 2> ingrTarget_{};
    RulesConfig config_;

    // [SECTION] board
    std::array<RulesCell, kRulesMaxCells> cells_{};
    std::array<RulesPiece, kRulesMaxCells> pieces_{};
    int lastPieceId_ = 0;
    RulesRandom random_;

    // [SECTION] play
    RulesState state_ = RulesState::Playing;
    int score_ = 0;
    int stars_ = 0;
    int moveID_ = 0;
    int targetBlocks_ = 0;
    bool thrivingBlockDestroyed_ = false;
    bool ingredientFly_ = false;
    bool handArmed_ = false;
    bool stuck_ = false;
    int lastDragged_ = 0, lastSwitched_ = 0;  // piece ids
    int sweepCol_ = -1;                       // two colour bombs are sweeping from this column
    double sweepStart_ = 0;
    std::vector<int> destroyAnyway_;  // piece ids

    // [SECTION] clock
    double now_ = 0;
    double nextTick_ = 0;  // the next second of a time level
    double fallsEnd_ = 0;  // every piece has landed
    double ingredientFallsEnd_ = 0;
    double pendingFall_ = 0;  // the longest drop of the last gravity, until its falls start
    double pendingIngredientFall_ = 0;
    std::vector<Task> tasks_;  // pending, unordered; run by (time, seq)
    int taskSeq_ = 0;
    // Specials destroyed since the clock last moved: their objects still exist in the game's
    // frame, so the destroy walk still waits for them.
    std::vector<int> diedNow_;

    bool recording_ = false;
    std::vector<RulesEvent> events_;
};

}  // namespace game
