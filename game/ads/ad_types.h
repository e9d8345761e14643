#pragma once
// The designers' advertising rule: which ad to show on which game-flow state, how often.
#include "game/rules/game_state.h"

namespace game {

enum class AdType : int {
    AdmobInterstitial = 0,
    ChartboostInterstitial = 1,
    KestrelAdsVideo = 2,
};

const char* AdTypeName(AdType type);

// One pacing rule. `calls` counts entries into `gameEvent` in this run only; it is never stored.
struct AdEvents {
    GameState gameEvent = GameState::Map;
    AdType adType = AdType::AdmobInterstitial;
    int everyLevel = 0;  // 0: never shows
    int calls = 0;
};

}  // namespace game
