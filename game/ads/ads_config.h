#pragma once
// Advertising and sharing settings, read from "Config/ads.cfg": one `key = value` a line, `#`
// starts a comment, `adsEvents` may repeat (one rule a line: STATE ADTYPE EVERY). Identifiers
// are plain settings: the file ships our house-ad ones, a phone build puts its own there.
#include <string>
#include <string_view>
#include <vector>

#include "game/ads/ad_types.h"

namespace game {

struct AdsConfig {
    // Which network serves each role: "house" (our own creatives) or "none".
    std::string audienceNetwork = "house";
    std::string admobNetwork = "house";
    bool isFacebookOn = true;
    bool isAdsMobOn = true;
    int StartAdShowLevel = 2;
    std::string adMobAndroidBannerId = "house-banner-top";
    std::string adsMobAndroidInterstitialId = "house-interstitial";
    std::string admobUIDAndroid = "house-interstitial-rules";
    std::string startup = "startup";
    std::string HomeScreen = "HomeScreen";
    std::string BetweenLevels = "BetweenLevels";
    std::string testDevice;
    std::vector<AdEvents> adsEvents;
    int ShowRateEvery = 0;
    // Seconds after the start screen opens until its interstitial is asked for (< 0: never).
    float homeAdDelay = 3;
    // Seconds our house network takes to answer a load.
    float houseLoadSeconds = 0.4f;

    // Store page: the app-details address (ending in "id=") and this app's identifier.
    std::string storeAppDetails = "https://play.google.com/store/apps/details?id=";
    std::string appId = "com.orchardia.game";
    std::string MyAppStore;
    std::string shareText = "I'm growing fruit in Orchardia. Come and play! ";
    std::string subject = "Orchardia";
    std::string Sharelink;
    std::string promoText = "Orchardia: match fruit, clear the orchard, grow your own!";

    // The store page of this app: storeAppDetails followed by appId.
    std::string GameLink() const { return storeAppDetails + appId; }
};

struct AdsConfigResult {
    AdsConfig config;
    std::vector<std::string> errors;  // "FILE:LINE: reason", one per refused line
};

AdsConfigResult ParseAdsConfig(std::string_view text, std::string_view fileName);
// Reads "Config/ads.cfg"; a missing file gives the defaults and one error. Errors are logged.
AdsConfigResult LoadAdsConfig();

// "Win" -> GameState::Win; false for a name that is no state.
bool GameStateFromName(std::string_view name, GameState& out);

}  // namespace game
