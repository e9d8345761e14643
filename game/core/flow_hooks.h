#pragma once
// Where things outside the game flow plug into it: the profile's live InitScript (the scene
// connects it, so a flow runs without a profile), the ad network, the audio output, and tests
// that watch or replace them. The flow calls its own parts (board, targets, input, boosts)
// directly; only these are callbacks.
//
// Every member starts as a harmless stand-in, so a flow runs with none of them connected.
#include <functional>
#include <string>

#include "game/rules/game_state.h"

namespace game {

struct FlowHooks {
    // [profile] PrePlayNextLevel: the profile's openLevel = level.
    std::function<void(int level)> setProfileOpenLevel = [](int) {};
    // [profile] Rating check: the profile's ShowRateEvery (0 or less: never).
    std::function<int()> showRateEvery = [] { return 0; };
    // [profile] Rating check passed: open the rating popup.
    std::function<void()> showRate = [] {};
    // [profile] EnableMap(false): store the current local date and time in DateOfExit.
    std::function<void()> storeDateOfExit = [] {};

    // [ads] Every write of gameStatus, with the new state.
    std::function<void(GameState state)> checkAdsEvents = [](GameState) {};
    // [ads] Entry to Win and GameOver (not when leaving for the map): interstitial due?
    std::function<void()> adLogic = [] {};

    // [audio] PrepareGame: stop the music, loop and play music clip `track`.
    std::function<void(int track)> playMusic = [](int) {};
    // [audio] One-shot from the effects roster, by field name and entry ("complete", 1); the
    // board's sounds come this way too (Board::BoardPlaySound, through the flow).
    std::function<void(const std::string& sound, int entry)> playSound = [](const std::string&, int) {};
};

}  // namespace game
