#pragma once
// The black panel that covers the screen while a between-levels interstitial is fetched. It
// always goes off 3 seconds after it came on, whatever the networks do.
#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace game {

class ShowingAds : public engine::Component {
public:
    static inline ShowingAds* instance = nullptr;
    engine::GameObject* ShowingAdPanel = nullptr;
    float panelSeconds = 3;

    // Panel on now, off after panelSeconds (each call runs its own timer).
    void ShowingAd();
    // Panel off now, logged.
    void PanelOff();
    // Panel off now without a log line: what the ad callbacks do.
    void HidePanel();
    bool PanelShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine PanelTimer();
};

}  // namespace game
