#pragma once
// AI: the possible-move search that runs while the board is at rest. It shows the first swap
// that completes a run of three as a hint (the "tip" pulse of its three pieces) and starts the
// reshuffle when no swap can make a run. The tutorial reads the move it found.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/routine/routine.h"

namespace game {

class Board;
class Item;
class Square;

class AI : public engine::Component {
public:
    static inline AI* THIS = nullptr;
    Board* board = nullptr;  // the board searched, on whose host object this component sits
    bool gotTip = false;
    bool allowShowTip = false;
    int tipID = 0;
    int corCount = 0;
    std::vector<Item*> nextMoveItems;
    engine::Vec3 vDirection;
    Item* tipItem = nullptr;

    Square* GetSquare(int row, int col) const;
    void CheckSquare(Square* square, int COLOR, bool moveThis);
    const std::vector<Item*>& GetCombine() const { return nextMoveItems; }
    engine::Routine CheckPossibleCombines();
    void showTip(const std::vector<Item*>& list);
    engine::Routine showTipCor(std::vector<engine::Ref<Item>> list);

    // One scan of the board for the first possible move, within the current frame; true when
    // found (tipItem, vDirection and nextMoveItems are then set). The search routine calls it.
    // Finds what FindMoveInSearchOrder finds and leaves the same move list and direction.
    bool FindMove();
    // The same search tried literally: colour by colour, cell by cell, pattern by pattern.
    // Slower; FindMove must always agree with it (tests compare the two).
    bool FindMoveInSearchOrder();
    // Starts CheckPossibleCombines on THIS, creating the component on the board's host object
    // when the scene has none.
    static void StartSearch(Board& board);

protected:
    void Awake() override { THIS = this; }
    void Start() override { THIS = this; }
    void OnDestroy() override {
        if (THIS == this) THIS = nullptr;
    }

private:
    bool TryLine(int col, int row, int c, int mc, int mr, int p1c, int p1r, int p2c, int p2r, engine::Vec3 dir);
    bool TryNeighbours(int col, int row, int c);
};

}  // namespace game
