// The profile's stored keys: first launch, each writer saving at once, leaving, and the
// map, reward and developer entry points.
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "game/profile/developer_keys.h"
#include "game/profile/profile_keys.h"
#include "tests/game/profile_fixture.h"

using game::BoostType;
using game::InitScript;

namespace {

using ProfileStoreTest = ProfileTest;

// Drives the player profile against the key-value store and checks which values reach memory and
// which reach the saved file. A typical test seeds the store, starts the profile, calls one of its
// entry points and compares the static fields with the store. Store().GetInt also sees changes not
// yet saved, while SavedInt and Saved see what a save has written, so the choice between them
// decides what a check proves. Values and hooks that start-up uses must be in place before
// StartProfile. Tests that loop over cases call Restart so that each case begins from its own
// seed.
TEST(ProfileKeys, FormsOfLevelScoreAndBoostKeys) {
    // The level number is padded with zeros to three digits and longer numbers stay whole: 7 gives
    // 007, 1234 stays 1234.
    EXPECT_EQ(InitScript::GetLevelKey(7), "Level.007.StarsCount");
    EXPECT_EQ(InitScript::GetLevelKey(1234), "Level.1234.StarsCount");
    EXPECT_EQ(InitScript::GetLevelKey(100), "Level.100.StarsCount");
    // Score keys take the bare number, without the padding of the stars keys.
    EXPECT_EQ(game::keys::LevelScore(7), "Score7");
    EXPECT_EQ(game::keys::LevelScore(120), "Score120");
    const std::pair<BoostType, const char*> boosts[] = {{BoostType::ExtraMoves, "ExtraMoves"},
                                                        {BoostType::Packages, "Packages"},
                                                        {BoostType::Stripes, "Stripes"},
                                                        {BoostType::ExtraTime, "ExtraTime"},
                                                        {BoostType::Bomb, "Bomb"},
                                                        {BoostType::Colorful_bomb, "Colorful_bomb"},
                                                        {BoostType::Hand, "Hand"},
                                                        {BoostType::Random_color, "Random_color"},
                                                        {BoostType::None, ""}};
    for (auto [boost, key] : boosts) EXPECT_EQ(game::keys::Boost(boost), key);
}

// One first launch: the presets and designer values go in, and the last four numbers are what must
// be stored afterwards.
struct FirstLaunchCase {
    const char* name;
    int presetMusic;  // -1: key absent
    int presetSound;
    int capOfLife, firstCoins;
    int lifes, coins, music, sound;
};

TEST_F(ProfileStoreTest, FirstLaunchStoresAndSavesStartingValues) {
    const FirstLaunchCase cases[] = {
        {"defaults", -1, -1, 5, 5, 5, 5, 1, 1},          {"music switched off before", 0, -1, 5, 5, 5, 5, 0, 1},
        {"both off before", 0, 0, 5, 5, 5, 5, 0, 0},     {"a stray 7 reads as on", 7, 1, 5, 5, 5, 5, 1, 1},
        {"designer values", -1, -1, 3, 40, 3, 40, 1, 1},
    };
    for (const FirstLaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        // Wiping the store also removes "Lauched", so the next start counts as a first launch.
        eng().Store().DeleteAll();
        // A preset of 0 is a real stored value (switched off), so only a negative preset leaves
        // the key out.
        if (c.presetMusic >= 0) eng().Store().SetInt("Music", c.presetMusic);
        if (c.presetSound >= 0) eng().Store().SetInt("Sound", c.presetSound);
        eng().Store().Save();
        // The designer values must be set before the profile starts, because the first launch
        // copies them into the lives and gems.
        StartProfile([&](InitScript& p) {
            p.CapOfLife = c.capOfLife;
            p.FirstCoins = c.firstCoins;
        });
        EXPECT_EQ(InitScript::Lifes, c.lifes);
        EXPECT_EQ(InitScript::Coins, c.coins);
        EXPECT_EQ(SavedInt("Lifes"), c.lifes);
        EXPECT_EQ(SavedInt("Coins"), c.coins);
        EXPECT_EQ(SavedInt("Music"), c.music);
        EXPECT_EQ(SavedInt("Sound"), c.sound);
        // This key marks the launch as done; with it stored, the next start loads values instead
        // of resetting them.
        EXPECT_EQ(SavedInt("Lauched"), 1);
    }
}

TEST_F(ProfileStoreTest, ReturningPlayerLoadsWithoutResetting) {
    SeedReturningPlayer(2, 40);
    eng().Store().SetFloat("RestLifeTimer", 321.5f);
    eng().Store().SetString("DateOfExit", "2026-03-14T09:00:00");
    eng().Store().Save();
    StartProfile();
    // Loading takes the values as stored: two lives are not topped up to the cap, and the timer
    // keeps its 321.5 seconds.
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_EQ(InitScript::Coins, 40);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 321.5f);
    EXPECT_EQ(InitScript::DateOfExit, "2026-03-14T09:00:00");
}

TEST_F(ProfileStoreTest, StartUpSetsMusicVolumeAndClosesEveryMenu) {
    SeedReturningPlayer(5, 5);
    // Music and sound get different values, so swapping the two keys would show.
    eng().Store().SetInt("Music", 0);
    eng().Store().SetInt("Sound", 1);
    auto& musicSource = engine::GameObject::Create("Music").AddComponent<engine::AudioSource>();
    // Starts at a value that is neither on nor off, so a hook that was not called fails the check
    // below.
    float effectsVolume = -1;
    game::Hooks().setEffectsVolume = [&](float v) { effectsVolume = v; };
    // Two menus are opened first, so that the loop over the canvas has something that start-up
    // must have closed.
    menus.gemsShop->SetActive(true);
    engine::GameObject::Find("CanvasGlobal/MenuPlay")->SetActive(true);
    StartProfile();
    EXPECT_EQ(musicSource.volume(), 0);
    EXPECT_EQ(effectsVolume, 1);
    for (engine::Transform* child : canvas->transform.children()) {
        EXPECT_FALSE(child->gameObject().activeSelf()) << child->gameObject().name;
    }
}

// Each writer from a returning player with 4 lives and 20 gems: memory and the saved file agree.
struct WriterCase {
    const char* name;
    std::function<void(InitScript&)> act;
    int lifes, coins;
};

TEST_F(ProfileStoreTest, EveryLifeAndGemChangeIsSavedAtOnce) {
    // Four lives stand one below the cap of 5, so AddLife(3) would reach 7 and must stop at 5.
    const WriterCase cases[] = {
        {"AddLife clamps to the cap", [](InitScript& p) { p.AddLife(3); }, 5, 20},
        {"SpendLife", [](InitScript& p) { p.SpendLife(1); }, 3, 20},
        {"RestoreLifes", [](InitScript& p) { p.RestoreLifes(); }, 5, 20},
        {"AddCoins", [](InitScript& p) { p.AddCoins(7); }, 4, 27},
        {"SpendCoins has no balance check", [](InitScript& p) { p.SpendCoins(25); }, 4, -5},
        {"GetLife repairs a count above a lowered cap",
         [](InitScript& p) {
             // GetLife writes too: with the cap lowered to 3, reading a count of 4 returns 3 and
             // saves 3.
             p.CapOfLife = 3;
             EXPECT_EQ(p.GetLife(), 3);
         },
         3, 20},
    };
    for (const WriterCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        SeedReturningPlayer(4, 20);
        InitScript& profile = StartProfile();
        c.act(profile);
        EXPECT_EQ(InitScript::Lifes, c.lifes);
        EXPECT_EQ(InitScript::Coins, c.coins);
        EXPECT_EQ(SavedInt("Lifes"), c.lifes);
        EXPECT_EQ(SavedInt("Coins"), c.coins);
    }
}

TEST_F(ProfileStoreTest, SpendLifeWithNoLivesWritesNothing) {
    // Only the launch mark is stored, so the lives load as 0 and the "Lifes" key does not exist.
    // Its absence at the end proves that SpendLife wrote nothing, not even a 0.
    eng().Store().SetInt("Lauched", 1);
    eng().Store().Save();
    InitScript& profile = StartProfile();
    profile.SpendLife(1);
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_FALSE(Saved("Lifes"));
}

TEST_F(ProfileStoreTest, SpendingGemsPlaysCash) {
    SeedReturningPlayer(5, 20);
    StartProfile().SpendCoins(3);
    // The whole list is compared, so a second sound would fail as well as a wrong one.
    EXPECT_EQ(sounds, std::vector<std::string>{"cash"});
}

TEST_F(ProfileStoreTest, BoostStockIsBoughtAndSpentUnderItsName) {
    SeedReturningPlayer(5, 20);
    InitScript& profile = StartProfile();
    // The second argument is the price and the third the number bought: the stock goes from 0 to
    // 3, and the price of 6 is not taken from the 20 gems.
    profile.BuyBoost(BoostType::Bomb, 6, 3);
    EXPECT_EQ(SavedInt("Bomb"), 3);
    profile.SpendBoost(BoostType::Bomb);
    EXPECT_EQ(SavedInt("Bomb"), 2);
    EXPECT_EQ(SavedInt("Hand", 0), 0);
    EXPECT_EQ(InitScript::Coins, 20) << "the shop pays the price, not the profile";
}

TEST_F(ProfileStoreTest, StarsAreStoredUnderTheLevelKeyWithoutSaving) {
    SeedReturningPlayer(5, 5);
    InitScript& profile = StartProfile();
    profile.SaveLevelStarsCount(7, 2);
    // The two checks differ on purpose: the store in memory has the stars, but they reach the file
    // only with a later save.
    EXPECT_EQ(eng().Store().GetInt("Level.007.StarsCount"), 2);
    EXPECT_FALSE(Saved("Level.007.StarsCount"));
    EXPECT_TRUE(engine::Log::Contains("Stars count 2 of level 7 saved."));
}

// [SECTION] leaving

TEST_F(ProfileStoreTest, PauseWithTimerAtZeroKeepsTheStoredTimerButDisableWritesIt) {
    SeedReturningPlayer(4, 5);
    eng().Store().SetFloat("RestLifeTimer", 400);
    eng().Store().Save();
    InitScript& profile = StartProfile();
    // The timer stands at 0 after a full refill: lives at the cap, so there is no time away to
    // credit before the pause writes.
    InitScript::RestLifeTimer = 0;
    InitScript::Lifes = 5;
    engine::WallClock::Advance(90);

    eng().SetApplicationPaused(true);
    // A pause skips a timer of 0, so the 400 stored earlier stands, while the lives and the exit
    // time are still written.
    EXPECT_FLOAT_EQ(SavedFloat("RestLifeTimer"), 400);
    EXPECT_EQ(SavedInt("Lifes"), 5);
    EXPECT_EQ(SavedString("DateOfExit"), "2026-03-14T09:31:30");

    // The game resumes first, so that quitting is a new departure, this time with a timer above 0
    // that must be written.
    eng().SetApplicationPaused(false);
    InitScript::RestLifeTimer = 250;
    engine::WallClock::Advance(30);
    eng().Quit();
    EXPECT_FLOAT_EQ(SavedFloat("RestLifeTimer"), 250);
    EXPECT_EQ(SavedString("DateOfExit"), "2026-03-14T09:32:00");

    InitScript::RestLifeTimer = 0;
    // Disabling writes the timer even at 0, replacing the 250 that quitting stored.
    profile.SetEnabled(false);
    EXPECT_FLOAT_EQ(SavedFloat("RestLifeTimer"), 0);
}

TEST_F(ProfileStoreTest, ProgressSurvivesARestart) {
    SeedReturningPlayer(5, 5);
    InitScript& profile = StartProfile();
    profile.SpendLife(2);
    profile.AddCoins(30);
    profile.BuyBoost(BoostType::Hand, 0, 5);
    // Set in memory only, after the last call that saves. It can come back only if Restart takes
    // the old game through its leaving path, which also stamps the exit time.
    InitScript::RestLifeTimer = 512;
    Restart();
    StartProfile();
    EXPECT_EQ(InitScript::Lifes, 3);
    EXPECT_EQ(InitScript::Coins, 35);
    EXPECT_EQ(eng().Store().GetInt("Hand"), 5);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 512);
    EXPECT_EQ(InitScript::DateOfExit, "2026-03-14T09:30:00");
}

// [SECTION] map, reward and developer entry points

TEST_F(ProfileStoreTest, SelectingALevelOpensThePreLevelMenuUnlessAMenuIsOpen) {
    SeedReturningPlayer(5, 5);
    int loaded = 0;
    // Stands in for the level flow. The check inside it fixes the order: the level number must be
    // stored before the flow is asked to load.
    game::Hooks().loadLevel = [&](int level) {
        loaded = level;
        EXPECT_EQ(eng().Store().GetInt("OpenLevel"), level) << "the flow reads the stored level";
        return true;
    };
    InitScript& profile = StartProfile();
    engine::GameObject* menuPlay = engine::GameObject::Find("CanvasGlobal/MenuPlay");

    for (engine::GameObject* blocking : {menus.gemsShop, menus.liveShop, menuPlay}) {
        blocking->SetActive(true);
        profile.OnLevelClicked(9);
        EXPECT_EQ(loaded, 0) << blocking->name;
        // A blocked click must not even store the level, or a later load would read a choice the
        // player could not make.
        EXPECT_FALSE(eng().Store().HasKey("OpenLevel"));
        // Closed again before the next pass; left open, it would block the click on level 12 below
        // as well.
        blocking->SetActive(false);
    }

    eng().Store().SetInt("LastUnlock", 3);
    profile.OnLevelClicked(12);
    EXPECT_EQ(loaded, 12);
    EXPECT_EQ(InitScript::openLevel, 12);
    EXPECT_EQ(SavedInt("OpenLevel"), 12);
    EXPECT_EQ(eng().Store().GetInt("LastUnlock"), 12);
    EXPECT_TRUE(menuPlay->activeSelf());
    EXPECT_TRUE(engine::Log::Contains("open level initscript 12"));
    EXPECT_TRUE(engine::Log::Contains("if 12"));
}

TEST_F(ProfileStoreTest, LevelSelectedIsSubscribedWhileEnabled) {
    SeedReturningPlayer(5, 5);
    std::function<void(int)> handler;
    // Both hooks are set before the profile starts, because it subscribes as it is enabled.
    game::Hooks().subscribeLevelSelected = [&](std::function<void(int)> h) { handler = std::move(h); };
    game::Hooks().unsubscribeLevelSelected = [&] { handler = nullptr; };
    InitScript& profile = StartProfile();
    ASSERT_TRUE(handler);
    handler(4);
    EXPECT_EQ(eng().Store().GetInt("OpenLevel"), 4);
    profile.SetEnabled(false);
    EXPECT_FALSE(handler);
}

TEST_F(ProfileStoreTest, RewardsGrantByKind) {
    SeedReturningPlayer(1, 10);
    // Pictures 0 and 1 are both valid results, so -1 stands for no icon shown.
    int icon = -1, goOn = 0;
    game::Hooks().showRewardIcon = [&](engine::GameObject&, int picture) { icon = picture; };
    game::Hooks().goOnFailed = [&](engine::GameObject& preFailed) {
        EXPECT_EQ(preFailed.name, "PreFailed");
        ++goOn;
    };
    InitScript& profile = StartProfile();
    engine::GameObject* reward = engine::GameObject::Find("CanvasGlobal/Reward");

    menus.liveShop->SetActive(true);
    profile.currentReward = game::RewardedAdsType::GetLifes;
    profile.CheckRewardedAds();
    EXPECT_EQ(icon, 1);
    EXPECT_TRUE(reward->activeSelf());
    EXPECT_EQ(SavedInt("Lifes"), 5);
    EXPECT_FALSE(menus.liveShop->activeSelf());

    menus.gemsShop->SetActive(true);
    profile.currentReward = game::RewardedAdsType::GetGems;
    // The 8 gems add to the seeded 10, giving 18; the go-on reward further down must leave that
    // total alone.
    profile.rewardedGems = 8;
    profile.CheckRewardedAds();
    EXPECT_EQ(icon, 0);
    EXPECT_EQ(SavedInt("Coins"), 18);
    EXPECT_FALSE(menus.gemsShop->activeSelf());

    profile.currentReward = game::RewardedAdsType::GetGoOn;
    profile.CheckRewardedAds();
    EXPECT_EQ(goOn, 1);
    EXPECT_EQ(SavedInt("Coins"), 18);
}

TEST_F(ProfileStoreTest, ReleasingUWithDeveloperKeysGivesEveryMapLevelButTheLastOneStar) {
    SeedReturningPlayer(5, 5);
    auto& levels = engine::GameObject::Create("Levels");
    // With four levels on the map, levels 1 to 3 get a star and level 4 gets no key.
    for (int i = 0; i < 4; ++i) engine::GameObject::Create("Level", &levels);
    int refreshed = 0;
    game::Hooks().refreshMap = [&] { ++refreshed; };
    StartProfile();
    platform.Queue({.kind = engine::PlatformEvent::Kind::KeyUp, .key = "U"});
    eng().RunFrame();
    EXPECT_FALSE(eng().Store().HasKey(InitScript::GetLevelKey(1))) << "a player's run ignores the key";
    game::DeveloperKeys::Set(true);
    platform.Queue({.kind = engine::PlatformEvent::Kind::KeyUp, .key = "U"});
    eng().RunFrame();
    // The switch is global, so it is turned off again before the checks and does not carry over
    // into other tests.
    game::DeveloperKeys::Set(false);
    EXPECT_TRUE(engine::Log::Contains("11"));
    for (int level = 1; level <= 3; ++level) EXPECT_EQ(eng().Store().GetInt(InitScript::GetLevelKey(level)), 1);
    EXPECT_FALSE(eng().Store().HasKey(InitScript::GetLevelKey(4)));
    EXPECT_EQ(refreshed, 1);
}

}  // namespace
