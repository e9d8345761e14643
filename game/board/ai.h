#pragma once
// AI: the hint while the board is at rest. It shows the rules' hint, the first swap that
// completes a run of three, as the "tip" pulse of its three pieces a second after the board
// came to rest. The tutorial reads the move it found. (A board without a move is the rules'
// to reshuffle.)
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

    const std::vector<Item*>& GetCombine() const { return nextMoveItems; }
    engine::Routine CheckPossibleCombines();
    void showTip(const std::vector<Item*>& list);
    engine::Routine showTipCor(std::vector<engine::Ref<Item>> list);

    // The rules' hint on the board as it stands: true when there is one (tipItem, vDirection
    // and nextMoveItems, the mover first, are then set).
    bool FindMove();
    // Starts CheckPossibleCombines on THIS, creating the component on the board's host object
    // when the scene has none.
    static void StartSearch(Board& board);

protected:
    void Awake() override { THIS = this; }
    void Start() override { THIS = this; }
    void OnDestroy() override {
        if (THIS == this) THIS = nullptr;
    }
};

}  // namespace game
