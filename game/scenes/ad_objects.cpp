/*
 * Builds the advertising and sharing objects of both scenes and copies values from the AdServices
 * config onto their components. BuildMainSceneAds and BuildGameSceneAds each call BuildAdObjects
 * first, so whichever scene opens first creates the shared objects; while AdsController::instance
 * is set, a later call returns at once and the scene adds just its own pacing objects. The panel
 * and notice canvases are marked to survive scene loads.
 */
#include "game/scenes/ad_objects.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/ads/ad_services.h"
#include "game/ads/admob_ads.h"
#include "game/ads/ads_controller.h"
#include "game/ads/desktop_share_sink.h"
#include "game/ads/facebook_sdk_controller.h"
#include "game/ads/interstitial_ads_game_play.h"
#include "game/ads/interstitial_ads_home_scene.h"
#include "game/ads/native_share.h"
#include "game/ads/profile_ads.h"
#include "game/ads/showing_ads.h"
#include "game/profile/init_script.h"
#include "game/scenes/ads_wiring.h"
#include "game/scenes/scene_parts.h"
#include "game/widgets/ui_widgets.h"

namespace game {
namespace {

// Above the menus (10), below the ads themselves (90, 100).
constexpr int kPanelSortingOrder = 50;
// Above the ads' 90 and 100 as well, so the notice is drawn over an ad that is still showing.
constexpr int kNoticeSortingOrder = 110;

engine::GameObject& PersistentCanvas(const char* name, int sortingOrder) {
    auto& root = engine::GameObject::Create(name);
    engine::GameObject::DontDestroyOnLoad(root);
    root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
    return root;
}

engine::GameObject& BuildPanel() {
    auto& canvas = PersistentCanvas("AdsPanelCanvas", kPanelSortingOrder);
    auto& panel = ui::CatchTaps(ui::Picture(canvas, "ShowingAdPanel", "", {0, 0}, {720, 1280}));
    panel.GetComponent<engine::Image>()->color = engine::Color::Black();
    panel.GetComponent<engine::Image>()->screenFill = engine::ScreenFill::Stretch;
    // Starts hidden; ShowingAds gets the pointer to it through ShowingAdPanel.
    panel.SetActive(false);
    return panel;
}

void BuildShareNotice() {
    auto& canvas = PersistentCanvas("ShareNoticeCanvas", kNoticeSortingOrder);
    auto& box = ui::Plate(canvas, "Notice", engine::Color::Rgb(40, 30, 20, 220), {0, -470}, {560, 96}, 48);
    auto& label = ui::Label(box, "Text", kShareNoticeText, {0, 0}, 34, {520, 70});
    label.GetComponent<engine::Text>()->outlineWidth = 0;
    box.SetActive(false);
    // The component sits on the canvas, which stays active, and not on the box, which starts
    // inactive. Its label is the whole box, so the plate and its text show and hide together.
    canvas.AddComponent<ShareNotice>().label = &box;
}

}  // namespace

void BuildAdObjects() {
    if (AdsController::instance) return;
    AdServices& services = AdServices::Get();
    // Has to come before the copies below, which would otherwise take the values as they stood
    // before the missing ones were filled in.
    services.FillMissing();
    const AdsConfig& config = services.config;

    auto& ads = engine::GameObject::Create("Ads");
    auto& controller = ads.AddComponent<AdsController>();
    controller.adMobAndroidBannerId = config.adMobAndroidBannerId;
    controller.adsMobAndroidInterstitialId = config.adsMobAndroidInterstitialId;
    controller.startup = config.startup;
    controller.HomeScreen = config.HomeScreen;
    controller.BetweenLevels = config.BetweenLevels;
    controller.testDevice = config.testDevice;
    controller.isFacebookOn = config.isFacebookOn;
    controller.isAdsMobOn = config.isAdsMobOn;
    controller.StartAdShowLevel = config.StartAdShowLevel;
    ads.AddComponent<AdmobAds>();
    ads.AddComponent<FacebookSDKController>();
    // The right side of an assignment is evaluated first, so the panel exists before ShowingAds is
    // added.
    ads.AddComponent<ShowingAds>().ShowingAdPanel = &BuildPanel();
    BuildShareNotice();
}

void BuildMainSceneAds() {
    BuildAdObjects();
    auto& home = engine::GameObject::Create("HomeAds");
    home.AddComponent<InterstitialAds_HomeScene>().showAfterSeconds = AdServices::Get().config.homeAdDelay;
}

void BuildGameSceneAds(GameSceneObjects& objects) {
    BuildAdObjects();
    const AdsConfig& config = AdServices::Get().config;
    auto& pacing = engine::GameObject::Create("AdsPacing");
    pacing.AddComponent<InterstitialAds_GamePlay>();
    auto& rules = pacing.AddComponent<ProfileAds>();
    rules.adsEvents = config.adsEvents;
    rules.admobUIDAndroid = config.admobUIDAndroid;
    rules.showRateEvery = config.ShowRateEvery;
    auto& share = pacing.AddComponent<NativeShare>();
    share.Sharelink = config.Sharelink;
    share.promoText = config.promoText;
    // Without a level manager there are no hooks to fill, but the pacing objects above are still
    // built.
    if (objects.levelManager) ConnectAdsAndFlow(*objects.levelManager);
}

}  // namespace game
