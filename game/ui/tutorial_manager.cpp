/*
 * Connects the hint overlay to the level flow. A loaded level starts a routine that waits for a
 * possible move, collects its pieces and raises them above the overlay; the start of play lowers
 * them and sets showed, which blocks later hints.
 */
#include "game/ui/tutorial_manager.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "game/board/ai.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {
bool TutorialManager::IsFirstLevel() const { return LevelManager::THIS && LevelManager::THIS->currentLevel == 1; }

// The flow's events are plain lists of functions with no way to take one out again, so the
// handlers are added once and do nothing while this component is off or gone.
void TutorialManager::OnEnable() {
    // Without this flag each new enabling would add both handlers again.
    if (subscribed_) return;
    subscribed_ = true;
    engine::Ref<TutorialManager> self = Self<TutorialManager>();
    LevelManager::OnLevelLoaded.emplace_back([self] {
        if (self && self->isActiveAndEnabled()) self->CheckNewTarget();
    });
    LevelManager::OnStartPlay.emplace_back([self] {
        if (self && self->isActiveAndEnabled()) self->DisableTutorial();
    });
}

void TutorialManager::CheckNewTarget() {
    if (IsFirstLevel() && !showed) StartRoutine(WaitForMove());
}

engine::Routine TutorialManager::WaitForMove() {
    // This wait can span many frames, so the level and showed are tested again before the overlay
    // appears.
    co_await engine::Until([] { return AI::THIS != nullptr && !AI::THIS->nextMoveItems.empty(); });
    items.clear();
    for (Item* item : AI::THIS->nextMoveItems) {
        if (item) items.push_back(item->Self<Item>());
    }
    if (items.empty()) co_return;
    // Saved before sorting, because sorting may change which piece is in front. Distances are
    // measured from here, so that piece has distance 0.
    origin_ = items.front()->transform().position();
    std::stable_sort(items.begin(), items.end(), [this](const engine::Ref<Item>& a, const engine::Ref<Item>& b) {
        return SortByDistance(a.get(), b.get()) < 0;
    });
    if (IsFirstLevel() && !showed) ShowStarsTutorial();
}

int TutorialManager::SortByDistance(const Item* item1, const Item* item2) const {
    // A missing piece counts as equal, giving no order.
    if (!item1 || !item2) return 0;
    const engine::Vec3 origin = origin_;
    const float d1 = engine::Vec3::Distance(origin, item1->transform().position());
    const float d2 = engine::Vec3::Distance(origin, item2->transform().position());
    return d1 < d2 ? -1 : (d1 > d2 ? 1 : 0);
}

void TutorialManager::ShowStarsTutorial() {
    if (tutorial) tutorial->SetActive(true);
    // Squares go to order 4 and pieces to 6; DisableTutorial returns them to 0 and 2.
    ChangeLayerNum(4);
}

void TutorialManager::ChangeLayerNum(int num) {
    for (const engine::Ref<Item>& item : items) {
        if (!item || item->gameObject().IsPendingDestroy()) continue;
        if (item->square) {
            if (auto* r = item->square->gameObject().GetComponent<engine::SpriteRenderer>()) r->sortingOrder = num;
        }
        if (item->sprRenderer) item->sprRenderer->sortingOrder = num + 2;
    }
}

void TutorialManager::DisableTutorial() {
    // If play starts before a move is found, showed is still set and the waiting routine ends
    // without showing anything.
    if (showed || !IsFirstLevel()) return;
    ChangeLayerNum(0);
    if (tutorial) tutorial->SetActive(false);
    showed = true;
}

}  // namespace game
