#pragma once
// The advertising and sharing objects of the two scenes.
namespace game {

struct GameSceneObjects;

// The objects that live for the whole program (built once; later calls do nothing): "Ads"
// with AdsController, AdmobAds, FacebookSDKController and ShowingAds, the black panel's canvas
// and the share notice's canvas. Fills the missing ad services from "Config/ads.cfg" first.
void BuildAdObjects();

// Start screen: BuildAdObjects and the home-screen interstitial, asked for homeAdDelay
// seconds after the screen opens.
void BuildMainSceneAds();

// Game scene: BuildAdObjects, the between-levels interstitial, the profile's rule list, the
// share variants, and the flow's ad hooks.
void BuildGameSceneAds(GameSceneObjects& objects);

}  // namespace game
