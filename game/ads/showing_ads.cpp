/*
 * Switches the covering panel on and off, doing nothing to a null one. ShowingAd starts a timer
 * that hides it; PanelOff and HidePanel can hide it sooner but leave the timer running.
 */
#include "game/ads/showing_ads.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace game {

void ShowingAds::Awake() { instance = this; }

void ShowingAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShowingAds::ShowingAd() {
    if (ShowingAdPanel) ShowingAdPanel->SetActive(true);
    engine::Log::Info("Black Panel On");
    // Earlier timers keep running: calls at 0 and 2 seconds with panelSeconds 3 hide the panel at
    // 3.
    StartRoutine(PanelTimer());
}

engine::Routine ShowingAds::PanelTimer() {
    co_await engine::Seconds(panelSeconds);
    if (ShowingAdPanel) ShowingAdPanel->SetActive(false);
    engine::Log::Info("Black Panel Off");
}

void ShowingAds::PanelOff() {
    HidePanel();
    engine::Log::Info("Panel Close");
}

void ShowingAds::HidePanel() {
    if (ShowingAdPanel) ShowingAdPanel->SetActive(false);
}

bool ShowingAds::PanelShown() const { return ShowingAdPanel != nullptr && ShowingAdPanel->activeSelf(); }

}  // namespace game
