#pragma once
// MapTargetIcon: the goal icon on a map node, read from the level file each time the node is
// shown; a timed level shows the clock whatever its goal. A file the game would refuse shows
// no icon.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/rules/level_types.h"

namespace game {

class MapTargetIcon : public engine::Component {
public:
    int num = 0;
    // Icons for SCORE, COLLECT, INGREDIENT, BLOCKS (the Target values) and a timed level (4).
    std::array<std::string, 5> targetSprite{"Sprites/ui/icon_target", "Sprites/pieces/fruit_0",
                                            "Sprites/pieces/ingredient_1", "Sprites/cells/block_1",
                                            "Sprites/ui/icon_clock"};
    Target tar = Target::SCORE;
    LIMIT limitType = LIMIT::MOVES;

    // Reads level n's goal kind (MODE) and limit kind (LIMIT) through the level reader. False,
    // with the reason in the log, when level n has no file or the game would refuse it; tar
    // and limitType then keep what they held.
    bool LoadLevel(int n);

protected:
    void OnEnable() override;

private:
    engine::Routine ShowIcon();
};

}  // namespace game
