/*
 * Works out the goal banner from the level's data in a fixed order: reset the panels, merge equal
 * goals, set the pictures, centre a lone goal, then decide on the blocks or score panel. The merge
 * writes into LevelManager itself, so a second run finds the second count already zero and merges
 * nothing more.
 */
#include "game/ui/pre_play.h"

#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"
#include "game/core/level_manager.h"
#include "game/ui/ui_hooks.h"

namespace game {
namespace {

void SetX(engine::GameObject* object, float x) {
    if (object) object->transform.localPosition.x = x;
}

void SetActive(engine::GameObject* object, bool active) {
    if (object) object->SetActive(active);
}

// An index past the end of the list leaves the old picture in place.
void SetPicture(engine::GameObject* object, size_t index) {
    const std::vector<std::string>& sprites = ui::Hooks().ingrediendSprites;
    if (!object || index >= sprites.size()) return;
    if (auto* image = object->GetComponent<engine::Image>()) image->sprite = sprites[index];
}

}  // namespace

void PrePlay::InitTargets() {
    LevelManager* lm = LevelManager::THIS;
    if (!lm) return;
    engine::GameObject* ingr1 = nullptr;
    engine::GameObject* ingr2 = nullptr;
    if (ingrObject) {
        if (engine::Transform* t = ingrObject->transform.Find("Ingr1")) ingr1 = &t->gameObject();
        if (engine::Transform* t = ingrObject->transform.Find("Ingr2")) ingr2 = &t->gameObject();
    }
    // An earlier run may have hidden or centred a child, so both return to their starting places
    // first.
    SetActive(ingrObject, false);
    SetActive(blocksObject, false);
    SetActive(scoreTargetObject, false);
    SetActive(ingr1, true);
    SetActive(ingr2, true);
    SetX(ingr1, kIngr1X);
    SetX(ingr2, kIngr2X);

    // These are references: the merge below changes the level's own counts.
    int& c0 = lm->ingrCountTarget[0];
    int& c1 = lm->ingrCountTarget[1];
    if (c0 == 0 && c1 == 0) {
        SetActive(ingrObject, false);
    } else {
        SetActive(blocksObject, false);
        SetActive(ingrObject, true);
        if (lm->target == Target::INGREDIENT) {
            // Counts of 3 and 2 of one kind become 5 and 0, which later hides the second picture.
            if (c0 > 0 && c1 > 0 && lm->ingrTarget[0] == lm->ingrTarget[1]) {
                c0 += c1;
                c1 = 0;
                lm->ingrTarget[1] = Ingredients::None;
            }
            SetPicture(ingr1, static_cast<size_t>(lm->ingrTarget[0]));
            SetPicture(ingr2, static_cast<size_t>(lm->ingrTarget[1]));
        } else if (lm->target == Target::COLLECT) {
            if (c0 > 0 && c1 > 0 && lm->collectItems[0] == lm->collectItems[1]) {
                c0 += c1;
                c1 = 0;
                lm->collectItems[1] = CollectItems::None;
            }
            // The picture list holds the empty entry and two ingredients before the fruits, so
            // item value 1 lands on entry 3.
            SetPicture(ingr1, static_cast<size_t>(lm->collectItems[0]) + 2);
            SetPicture(ingr2, static_cast<size_t>(lm->collectItems[1]) + 2);
        }
        if (c0 == 0 && c1 > 0) {
            SetActive(ingr1, false);
            SetX(ingr2, 0);
        } else if (c0 > 0 && c1 == 0) {
            SetActive(ingr2, false);
            SetX(ingr1, 0);
        }
    }
    // Blocks can show together with the ingredient panel; score shows only when no other goal is
    // set.
    if (lm->TargetBlocks > 0) {
        SetActive(blocksObject, true);
    } else if (c0 == 0 && c1 == 0) {
        SetActive(ingrObject, false);
        SetActive(blocksObject, false);
        SetActive(scoreTargetObject, true);
    }
}

}  // namespace game
