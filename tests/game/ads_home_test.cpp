// The home-screen interstitial's placements, the banner, the SDK's activations, the rate
// prompt's pace, the video buttons and the settings file.
#include "game/ads/admob_ads.h"
#include "game/ads/ads_config.h"
#include "game/ads/interstitial_ads_home_scene.h"
#include "game/ads/rewarded_video.h"
#include "game/ads/social_sdk.h"
#include "game/profile/init_script.h"
#include "tests/game/ads_fixture.h"

using game::GameState;

namespace {

// Three requests in a row show that the start-up placement is used once: the first asks for
// "startup", the second and third for "HomeScreen".
TEST_F(AdsTest, FirstHomeRequestUsesTheStartUpPlacementAndLaterOnesTheHomeScreen) {
    auto& home = engine::GameObject::Create("HomeAds").AddComponent<game::InterstitialAds_HomeScene>();
    // Building the scene has logged lines already. The search starts from this position so that
    // none of them can satisfy the order checked below.
    const size_t mark = engine::Log::Lines().size();
    home.ShowHomeAds();
    // The frames run here let the first ad load, show and close before the next request is made.
    RunSeconds(0.05);
    home.ShowHomeAds();
    RunSeconds(0.05);
    home.ShowHomeAds();
    RunSeconds(0.05);
    const auto& created = audience->record().created;
    // The scene's own ads may have made requests on this network earlier, so only the last three
    // entries are compared.
    EXPECT_EQ(std::vector<std::string>(created.end() - 3, created.end()),
              (std::vector<std::string>{"startup", "HomeScreen", "HomeScreen"}));
    EXPECT_TRUE(InOrder(
        {"StartUp And Load Interstitial Ad", "Interstitial ad loaded.", "FB_Placement_Startup DID have fb-interstitial",
         "Interstitial ad logged impression.", "FB Panel Close HomeScene", "HomeScreen Interstitial Ad"},
        mark));
    EXPECT_FALSE(controller().StartUp);
}

TEST_F(AdsTest, HomeRequestFailingFallsBackWithTheStartUpText) {
    // Only the start-up placement is scripted to fail, and the first home request is the one that
    // uses it. The error text given here must reappear in the logged line.
    audience->Script("startup", game::ScriptedAdNetwork::Fails("no network"));
    auto& home = engine::GameObject::Create("HomeAds").AddComponent<game::InterstitialAds_HomeScene>();
    const size_t mark = engine::Log::Lines().size();
    home.ShowHomeAds();
    RunSeconds(0.1);
    EXPECT_TRUE(InOrder({"FB_Placement_Startup Interstitial ad failed to load with error: no network",
                         "AdMob id On trying in show admob interstitial"},
                        mark));
    // The fallback must show the AdMob interstitial exactly once; a second show would mean the
    // failure was handled twice.
    EXPECT_EQ(Count(admob->record().shows, controller().adsMobAndroidInterstitialId), 1);
}

// The banner count is followed through one sequence: up on the map, kept while Audience Network is
// on, hidden once that is off, requested twice, and gone when a level starts.
TEST_F(AdsTest, BannerBelongsToTheMapAndGoesOnlyWhenAdMobIsTheSoleNetwork) {
    lm().SetGameStatus(GameState::Map);
    engine::Engine::Get().RunFrame();
    EXPECT_EQ(admob->record().bannersUp, 1);
    EXPECT_GE(LineIndex("HandleAdLoaded event received => Show Banner Admob"), 0);
    controller().HideAllBanner();  // Audience Network on: kept
    EXPECT_EQ(admob->record().bannersUp, 1);
    // With this flag off AdMob is the only network left, so the same call that kept the banner a
    // moment ago now removes it.
    controller().isFacebookOn = false;
    controller().HideAllBanner();
    EXPECT_EQ(admob->record().bannersUp, 0);
    game::AdmobAds::instance->RequestBanner();
    game::AdmobAds::instance->RequestBanner();  // replaces, never stacks
    engine::Engine::Get().RunFrame();
    EXPECT_EQ(admob->record().bannersUp, 1);
    StartLevel(1);
    EXPECT_EQ(admob->record().bannersUp, 0);
}

TEST_F(AdsTest, SdkActivatesAtStartAndOnEveryResumeButNotOnPause) {
    EXPECT_GE(LineIndex("App activated"), 0) << "at start";
    // A fresh SDK behind the running controller: the first resume initialises it.
    auto sdk = std::make_shared<game::LocalSocialSdk>();
    // The replaced SDK starts with its counters at zero, so the counts below leave out the
    // activation made when the scene started.
    game::AdServices::Get().socialSdk = sdk;
    engine::Engine::Get().SetApplicationPaused(true);
    // Checked between pause and resume, since afterwards an activation wrongly made on pause could
    // not be told from the one made on resume.
    EXPECT_EQ(sdk->activations, 0);
    engine::Engine::Get().SetApplicationPaused(false);
    EXPECT_EQ(sdk->initCalls, 1);
    EXPECT_EQ(sdk->activations, 1);
    engine::Engine::Get().SetApplicationPaused(true);
    engine::Engine::Get().SetApplicationPaused(false);
    // The second resume finds the SDK initialised, so it adds an activation but no further init
    // call.
    EXPECT_EQ(sdk->initCalls, 1);
    EXPECT_EQ(sdk->activations, 2);
}

// Ten levels are started, each followed by a return to the map, and the rounds in which the prompt
// opened are noted. With a pace of 5 these must be rounds 5 and 10.
TEST_F(AdsTest, RatePromptOpensAfterEveryFifthLevelStarted) {
    ASSERT_NE(game::InitScript::Instance, nullptr);
    game::InitScript::Instance->ShowRateEvery = 5;
    std::vector<int> promptedAfter;
    for (int started = 1; started <= 10; ++started) {
        int shows = 0;
        // The hook holds a reference to this round's counter, which ends with the round, so a new
        // hook is set before the next level starts.
        lm().hooks.showRate = [&shows] { ++shows; };
        StartLevel(1);
        lm().SetGameStatus(GameState::Map);
        if (shows > 0) promptedAfter.push_back(started);
    }
    EXPECT_EQ(promptedAfter, (std::vector<int>{5, 10}));
    // Five more starts would make the prompt due again, so the zero expected at the end comes from
    // this stored flag and not from the pace.
    store().SetInt("Rated", 1);
    int shows = 0;
    lm().hooks.showRate = [&shows] { ++shows; };
    for (int i = 0; i < 5; ++i) StartLevel(1);
    lm().SetGameStatus(GameState::Map);
    EXPECT_EQ(shows, 0);
}

TEST_F(AdsTest, VideoButtonClosesTheMenuAndGrantsNothing) {
    ASSERT_NE(game::InitScript::Instance, nullptr);
    engine::GameObject& shop = Object("CanvasGlobal/GemsShop");
    shop.SetActive(true);
    // Both balances are noted before the button is used, so the checks at the end hold whatever
    // the profile started with.
    const int coins = game::InitScript::Coins;
    const int lifes = game::InitScript::Lifes;
    game::WatchRewardedVideo(game::RewardedAdsType::GetGems, shop);
    // Two seconds of frames leave room for a late reward to arrive, which the unchanged coins and
    // lifes would then reveal.
    RunSeconds(2);
    // The kind of reward asked for is remembered even though nothing is paid out.
    EXPECT_EQ(game::InitScript::Instance->currentReward, game::RewardedAdsType::GetGems);
    EXPECT_FALSE(shop.activeSelf());
    EXPECT_EQ(game::InitScript::Coins, coins);
    EXPECT_EQ(game::InitScript::Lifes, lifes);
}

TEST(AdsConfigTest, ShippedFileReadsCleanAndBadLinesNameFileLineAndReason) {
    // The sample mixes the forms a line may take: a flag, a number, a rule, a quoted text, an
    // indented comment and a line ending in a carriage return. The quotes and the carriage return
    // must not end up in the values.
    auto shipped = game::ParseAdsConfig(
        "isFacebookOn = false\nStartAdShowLevel = 3\nadsEvents = Win AdmobInterstitial 3\nshareText = \"Play! \"\n"
        "  # a comment line\npromoText = Top #1 \r\n",
        "ads.cfg");
    EXPECT_TRUE(shipped.errors.empty());
    EXPECT_FALSE(shipped.config.isFacebookOn);
    EXPECT_EQ(shipped.config.StartAdShowLevel, 3);
    // Ends the test if the rule was not read, because the next lines index the first entry.
    ASSERT_EQ(shipped.config.adsEvents.size(), 1u);
    EXPECT_EQ(shipped.config.adsEvents[0].gameEvent, GameState::Win);
    // The rule's last word is its pace, so "Win AdmobInterstitial 3" gives the Win state and 3.
    EXPECT_EQ(shipped.config.adsEvents[0].everyLevel, 3);
    EXPECT_EQ(shipped.config.shareText, "Play! ");
    // Only a whole line is a comment, so a text keeps its '#' and its trailing space.
    EXPECT_EQ(shipped.config.promoText, "Top #1 ");

    struct Bad {
        const char* line;
        const char* error;
    };
    // Each row breaks one rule. "nan" and "inf" do read as numbers, so they need a refusal of
    // their own, and 99999999999, too large for a 32-bit int, must be reported in full and not
    // wrapped round.
    for (const Bad& bad :
         {Bad{"isAdsMobOn = yes", "ads.cfg:2: isAdsMobOn: expected true or false, got \"yes\""},
          Bad{"StartAdShowLevel = two", "ads.cfg:2: StartAdShowLevel: \"two\" is not a whole number"},
          Bad{"ShowRateEvery = -1", "ads.cfg:2: ShowRateEvery: -1 is outside the allowed 0 to 100000"},
          Bad{"homeAdDelay = nan", "ads.cfg:2: homeAdDelay: nan is not a finite number"},
          Bad{"houseLoadSeconds = inf", "ads.cfg:2: houseLoadSeconds: inf is not a finite number"},
          Bad{"houseLoadSeconds = 7200", "ads.cfg:2: houseLoadSeconds: 7200 is outside the allowed 0 to 3600"},
          Bad{"adsEvents = Win AdmobInterstitial 99999999999",
              "ads.cfg:2: the rule's EVERY: 99999999999 is outside the allowed 0 to 100000"},
          Bad{"adsEvents = Won AdmobInterstitial 3", "ads.cfg:2: \"Won\" is no game state"},
          Bad{"admobNetwork = google", "ads.cfg:2: admobNetwork: expected house or none, got \"google\""},
          Bad{"bannerColour = red", "ads.cfg:2: unknown key \"bannerColour\""},
          Bad{"just words", "ads.cfg:2: expected `key = value`"}}) {
        auto result = game::ParseAdsConfig(std::string("# settings\n") + bad.line + "\n", "ads.cfg");
        // The whole list is compared, so a bad line must give exactly one error with no follow-up
        // messages.
        EXPECT_EQ(result.errors, std::vector<std::string>{bad.error}) << bad.line;
    }
}

}  // namespace
