// When a between-levels interstitial is due, which network serves it, and the black panel.
#include "game/ads/admob_ads.h"
#include "tests/game/ads_fixture.h"

using game::GameState;
using game::ScriptedAdNetwork;

namespace {

// One row gives the interval between ads, the level just finished and whether an interstitial is
// expected. It is due when the interval is not zero and divides the level: 3 and 6 give remainder
// 0, so due; 2 and 5 leave 1, so not due.
struct DueCase {
    int startAdShowLevel;
    int level;
    bool due;
};

class AdsDueTest : public AdsTest, public ::testing::WithParamInterface<DueCase> {};

TEST_P(AdsDueTest, WinAndLossAskForTheInterstitialOnDueLevelsOnly) {
    const DueCase c = GetParam();
    controller().StartAdShowLevel = c.startAdShowLevel;
    for (GameState result : {GameState::Win, GameState::GameOver}) {
        SCOPED_TRACE(game::GameStateName(result));
        // The log and the ad record keep growing through both passes of the loop, so each pass
        // measures from its own starting point. Without this the GameOver pass could be satisfied
        // by lines the Win pass wrote.
        const size_t mark = engine::Log::Lines().size();
        const size_t loadsBefore = audience->record().loads.size();
        lm().currentLevel = c.level;
        lm().SetGameStatus(result);
        // An interval of 0 turns level-based ads off, and a modulo by zero would be undefined. The
        // counter is then expected to be the level itself: interval 0 at level 4 logs 4, which is
        // not zero and so never due.
        const int r = c.startAdShowLevel != 0 ? c.level % c.startAdShowLevel : c.level;
        EXPECT_TRUE(InOrder({"current level - " + std::to_string(c.level), "Adcounter - " + std::to_string(r)}, mark));
        EXPECT_EQ(LineIndex("its time to show Ad ", mark) >= 0, c.due);
        EXPECT_EQ(PanelShown(), c.due);
        // A due level costs exactly one load, and a level that is not due must not even request an
        // ad.
        EXPECT_EQ(audience->record().loads.size() - loadsBefore, c.due ? 1u : 0u);
        // Outlasts the panel's three-second timer, so nothing from the Win pass is still pending
        // when the GameOver pass looks at the panel.
        RunSeconds(3.1);
    }
}

// Interval 2 is walked through levels 1 to 6 to show the alternation. Interval 1 makes an odd
// level due, 0 switches the ads off, and 3 proves the interval is not fixed at 2.
INSTANTIATE_TEST_SUITE_P(Levels, AdsDueTest,
                         ::testing::Values(DueCase{2, 1, false}, DueCase{2, 2, true}, DueCase{2, 3, false},
                                           DueCase{2, 4, true}, DueCase{2, 5, false}, DueCase{2, 6, true},
                                           DueCase{1, 7, true}, DueCase{0, 4, false}, DueCase{3, 6, true}));

// The flag works once: the first GameOver uses it up and shows nothing, and the second, on the
// same level, goes through the normal ad path.
TEST_F(AdsTest, LeavingByTheBackButtonShowsNoInterstitial) {
    lm().currentLevel = 2;
    lm().GoingToMap = true;
    size_t mark = engine::Log::Lines().size();
    lm().SetGameStatus(GameState::GameOver);
    EXPECT_GE(LineIndex("press back button on map no need to show ad", mark), 0);
    // The level line is the first thing the normal path logs, so its absence shows that the path
    // was left before the due check.
    EXPECT_LT(LineIndex("current level - 2", mark), 0);
    EXPECT_FALSE(PanelShown());
    // The flag has to be cleared here, otherwise the next real loss would be taken for another
    // trip back to the map.
    EXPECT_FALSE(lm().GoingToMap);

    mark = engine::Log::Lines().size();
    // Level and state are the same as before, so the cleared flag is the only thing that can
    // account for the different outcome.
    lm().SetGameStatus(GameState::GameOver);
    EXPECT_TRUE(
        InOrder({"game over Ads Show time And banner hide", "current level - 2", "its time to show Ad "}, mark));
    EXPECT_TRUE(PanelShown());
}

// Win only switches the panel on and requests the ad. The answer comes with the next frame, which
// also shows the ad and hides the panel, and the closing message is expected by the frame after
// that.
TEST_F(AdsTest, FirstNetworkLoadsShowsItsAdAndDropsThePanel) {
    const size_t mark = engine::Log::Lines().size();
    Win(2);
    EXPECT_TRUE(InOrder({"its time to show Ad ", "Black Panel On", "betweenlevels And Load Interstitial Ad"}, mark));
    engine::Engine::Get().RunFrame();
    EXPECT_EQ(Count(audience->record().shows, "BetweenLevels"), 1);
    EXPECT_TRUE(InOrder(
        {"FB_Placement_Startup showFBInterstitial() called", "FB_Placement_Startup DID have fb-interstitial"}, mark));
    EXPECT_FALSE(PanelShown());
    engine::Engine::Get().RunFrame();
    EXPECT_GE(LineIndex("FB Panel Close GamePlay", mark), 0);
    // The second network is a fallback, so it must stay unused once the first has shown its ad.
    EXPECT_TRUE(admob->record().shows.empty());
    // The panel's own timer still runs out and says so.
    RunSeconds(3);
    EXPECT_GE(LineIndex("Black Panel Off", mark), 0);
}

TEST_F(AdsTest, FirstNetworkFailingHandsTheMomentToTheSecondThreeHundredthsLater) {
    // The answer has to be scripted before Win, because Win itself makes the request.
    audience->Script("BetweenLevels", ScriptedAdNetwork::Fails("No fill"));
    const size_t mark = engine::Log::Lines().size();
    Win(4);
    engine::Engine::Get().RunFrame();  // the failure arrives
    EXPECT_TRUE(InOrder({"FB_Placement_Game Interstitial ad failed to load with error: No fill",
                         "AdMob id On trying in show admob interstitial"},
                        mark));
    EXPECT_TRUE(admob->record().shows.empty()) << "shown before the 0.03 s delay";
    // Advances a single frame by 0.03 s, just enough to reach the delay between the first
    // network's failure and the second network's ad.
    engine::Engine::Get().RunFrame(0.03);
    EXPECT_EQ(Count(admob->record().shows, controller().adsMobAndroidInterstitialId), 1);
    engine::Engine::Get().RunFrame();
    EXPECT_TRUE(InOrder({"HandleInterstitialOpened event received"}, mark));
    EXPECT_FALSE(PanelShown());
    // The next one is already on its way.
    EXPECT_EQ(Count(admob->record().loads, controller().adsMobAndroidInterstitialId), 2);
}

TEST_F(AdsTest, SecondNetworkNotReadyIsLoggedAndRequestedAgain) {
    // With the first network off, Win turns to the second at once, which is why the checks below
    // need no frame in between.
    controller().isFacebookOn = false;
    admob->Script(controller().adsMobAndroidInterstitialId, ScriptedAdNetwork::NeverAnswers());
    // Requesting again after the script is set makes the current interstitial one that never
    // becomes ready.
    game::AdmobAds::instance->RequestInterstitial();
    const size_t mark = engine::Log::Lines().size();
    Win(2);
    EXPECT_GE(LineIndex("Interstitial admob is not ready yet.", mark), 0);
    EXPECT_TRUE(admob->record().shows.empty());
    // Three loads in all: the one made during setup, the explicit request above, and the new
    // request Win makes when it finds the ad not ready.
    EXPECT_EQ(Count(admob->record().loads, controller().adsMobAndroidInterstitialId), 3);
}

struct PanelCase {
    const char* name;
    bool facebook;
    bool admobOn;
    bool audienceFails;
    const char* lastLine;
};

class AdsPanelTest : public AdsTest, public ::testing::WithParamInterface<PanelCase> {};

// Nothing is ever shown in these cases, so only the timer can remove the panel. The two waits
// bracket its three seconds: still up at 2.9 s, gone by 3.05 s.
TEST_P(AdsPanelTest, WithNothingToShowThePanelStillGoesAfterThreeSeconds) {
    const PanelCase c = GetParam();
    controller().isFacebookOn = c.facebook;
    controller().isAdsMobOn = c.admobOn;
    if (c.audienceFails) audience->Script("BetweenLevels", ScriptedAdNetwork::Fails("timeout"));
    const size_t mark = engine::Log::Lines().size();
    Win(2);
    RunSeconds(2.9);
    EXPECT_TRUE(PanelShown());
    RunSeconds(0.15);
    EXPECT_FALSE(PanelShown());
    EXPECT_TRUE(InOrder({"Black Panel On", "Black Panel Off"}, mark));
    // Looks at the first character, so a case without an extra line to check passes an empty
    // string, not a null pointer.
    if (*c.lastLine) {
        EXPECT_GE(LineIndex(c.lastLine, mark), 0);
    }
    EXPECT_TRUE(audience->record().shows.empty());
    EXPECT_TRUE(admob->record().shows.empty());
}

INSTANTIATE_TEST_SUITE_P(Networks, AdsPanelTest,
                         ::testing::Values(PanelCase{"BothOff", false, false, false, ""},
                                           PanelCase{"FirstFailsSecondOff", true, false, true, "AdMob id OFF"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, RuleShowsTheProfilesInterstitialOnEveryThirdWin) {
    controller().StartAdShowLevel = 0;  // only the rule list asks
    auto& rules = *game::ProfileAds::instance;
    // The third value is the interval and the fourth the running count of calls. The Win rule
    // fires on every third call, while the GameOver rule with interval 0 counts its calls but
    // never shows an ad.
    rules.adsEvents = {{GameState::Win, game::AdType::AdmobInterstitial, 3, 0},
                       {GameState::GameOver, game::AdType::AdmobInterstitial, 0, 0}};
    std::vector<int> shownAt;
    for (int win = 1; win <= 9; ++win) {
        // Taken before both state changes, so an ad shown by the GameOver rule would also land in
        // the list and break the expected 3, 6, 9.
        const size_t before = admob->record().shows.size();
        Win(win);
        lm().SetGameStatus(GameState::GameOver);
        if (admob->record().shows.size() > before) shownAt.push_back(win);
        // Loads are answered as frames run, and a rule whose ad has not loaded shows nothing, so
        // the replacement needs this time before the next win.
        RunSeconds(0.1);
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6, 9}));
    EXPECT_EQ(Count(admob->record().shows, rules.admobUIDAndroid), 3);
    EXPECT_EQ(rules.adsEvents[1].calls, 9);
    EXPECT_GE(LineIndex("show Google mobile ads Interstitial in Win"), 0);
}

TEST_F(AdsTest, RuleWhoseAdHasNotLoadedIsSkippedWithoutANewRequest) {
    auto& rules = *game::ProfileAds::instance;
    admob->Script(rules.admobUIDAndroid, ScriptedAdNetwork::NeverAnswers());
    // Replaces the profile's interstitial with one whose load stays unanswered, so the rule below
    // comes due without an ad to show.
    rules.interstitial = admob->CreateInterstitial(rules.admobUIDAndroid);
    rules.interstitial->Load({});
    rules.adsEvents = {{GameState::Map, game::AdType::AdmobInterstitial, 1, 0}};
    // Counted after the manual load above, so that only loads caused by the state change are
    // examined.
    const size_t loads = admob->record().loads.size();
    lm().SetGameStatus(GameState::Map);
    // The rule logs its line before it is known whether an ad can be shown, so the line alone does
    // not prove a show.
    EXPECT_GE(LineIndex("show Google mobile ads Interstitial in Map"), 0);
    EXPECT_TRUE(admob->record().shows.empty());
    EXPECT_EQ(Count(std::vector<std::string>(admob->record().loads.begin() + static_cast<long>(loads),
                                             admob->record().loads.end()),
                    rules.admobUIDAndroid),
              0);
}

}  // namespace
