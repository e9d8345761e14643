#pragma once
// InitScript: the player profile. Lives, gems, boost stock, the life timer and the moment
// the game was last left live here, are loaded from the store when the scene starts, and are
// written back (and saved) at every change; the timer and the exit moment are written again
// whenever the app is paused, quits or the profile is disabled.
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "game/profile/boost_type.h"
#include "game/profile/rewarded_ads_type.h"

namespace game {

class InitScript : public engine::Component {
public:
    // [SECTION] class-wide state
    static inline InitScript* Instance = nullptr;
    static inline int openLevel = 0;
    static inline float RestLifeTimer = 0;  // seconds until the next life
    static inline std::string DateOfExit;   // ISO 8601 local time the countdown credits from
    static inline int Lifes = 0;
    static inline int Coins = 0;
    static inline int waitedPurchaseGems = 0;  // gems of the pack whose payment is pending
    static inline bool sound = false;
    static inline bool music = false;
    // The values above back to their start (ResetGameStatics); a static added here is reset there too.
    static void ResetStatics();

    // Reads and writes Lifes without storing it.
    static int lifes() { return Lifes; }
    static void SetLifes(int value) { Lifes = value; }

    // [SECTION] designer-set values
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int FirstCoins = 5;
    RewardedAdsType currentReward = RewardedAdsType::GetLifes;
    int rewardedGems = 5;
    bool losingLifeEveryGame = false;
    int ShowRateEvery = 0;
    std::string RateURL;
    engine::Ref<engine::GameObject> rate;  // the rate prompt, created at start-up when its template exists

    // [SECTION] operations
    // Adds lives up to CapOfLife; stores and saves.
    void AddLife(int count);
    // With at least one life subtracts count, stores and saves; with none does nothing.
    void SpendLife(int count);
    // Lives to CapOfLife; stores and saves.
    void RestoreLifes();
    // Repairs a count above the cap (stored and saved), then returns Lifes.
    int GetLife();
    // Coins += count; stores and saves.
    void AddCoins(int count);
    // Plays "cash" and subtracts with no balance check (callers check); stores and saves.
    void SpendCoins(int count);
    // The stock of boostType becomes count (the caller pays the price); saves.
    void BuyBoost(BoostType boostType, int price, int count);
    // Stored stock of boostType minus one; saves.
    void SpendBoost(BoostType boostType);
    // Logs and stores the stars under GetLevelKey(level), without saving.
    void SaveLevelStarsCount(int level, int starsCount);
    // A won level's result in one save, so that no kill can keep part of it: the life spent
    // given back (when asked, up to CapOfLife), gems added, and the stars and score stored
    // where they beat the level's best. Logs "Level N won: ..." once the save went through.
    static void StoreWin(int level, int starsCount, int score, int gems, bool giveLifeBack);
    static std::string GetLevelKey(int number);

    // The map's level-selected event: stores the level, has the flow load it, opens MenuPlay.
    void OnLevelClicked(int number);
    // Grants currentReward for a completed rewarded video.
    void CheckRewardedAds();
    // Credits waitedPurchaseGems once the payment for the pack is confirmed.
    void PurchaseSucceded();
    // No rewarded-video provider is connected: does nothing / answers false.
    void ShowRewardedAds() {}
    bool GetRewardedKestrelAdsReady() const { return false; }
    void ShowRate();

    // Seconds of one life's regeneration period.
    float RegenerationPeriod() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    // The timer, exit moment, gems and lives as the store holds them.
    static void LoadBalances();
    void FirstLaunch();
    void CreateRatePrompt();
    void StartAudio();
    // Writes the timer, lives and exit moment; the timer only when above 0 unless always.
    void StoreLeavingState(bool alwaysStoreTimer);
};

}  // namespace game
