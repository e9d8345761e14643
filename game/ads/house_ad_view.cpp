#include "game/ads/house_ad_view.h"

#include "engine/core/game_object.h"

namespace game {

void HouseAdView::Start() {
    if (closeButton) StartRoutine(RevealClose());
}

engine::Routine HouseAdView::RevealClose() {
    // Real seconds: an ad over a paused game still lets the player out.
    co_await engine::RealSeconds(closeDelay);
    if (closeButton) closeButton->SetActive(true);
}

}  // namespace game
