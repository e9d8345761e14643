#pragma once
// The places where the game flow calls into parts of the game that live elsewhere (board,
// targets, input, profile, ads, sound). The flow only ever calls these; each part assigns
// its own function when its scene part is built (game/scenes/game_scene.cpp), so the flow's
// logic never has to change when a part arrives.
//
// Every member starts as a harmless stand-in. Two stand-ins keep the flow running end to end
// before the board and the targets exist: generateLevel waits one second and writes Playing
// (as the board's entry animation does), startEndOfLevel waits one second and writes Win.
#include <functional>
#include <string>

#include "game/core/game_state.h"
#include "game/core/level_types.h"

namespace game {

struct FlowHooks {
    // [board] Start-up, once: create the explosion pool of 20 "Prefabs/Effects/ItemExpl"
    // (CreateExplosionPool); the CombineManager is a member of the level manager.
    std::function<void()> boardStartUp = [] {};
    // [board] PrepareGame: firstSquarePosition = origin and an empty squaresArray of
    // maxRows x maxCols (the flow has already moved GameField to the origin).
    std::function<void()> resetBoard = [] {};
    // [board] InitLevel: build the cells and start the entry animation, which must end by
    // writing gameStatus = Playing one second after it starts.
    std::function<void()> generateLevel;  // stand-in set by LevelManager's constructor
    // [board] InitLevel: the rim around the board.
    std::function<void()> generateOutline = [] {};
    // [board] InitLevel: generate the pieces without ready-made runs. Must raise
    // LevelManager::OnLevelLoaded (the stand-in only raises it).
    std::function<void()> reGenLevel;  // stand-in set by LevelManager's constructor
    // [board] Entry to Playing: start the possible-move search.
    std::function<void()> checkPossibleCombines = [] {};
    // [board] The time ticker asks it before judging: false while any piece is falling.
    std::function<bool()> isAllItemsFallDown = [] { return true; };

    // [targets] InitLevel: set up the goal panel for the level just read.
    std::function<void()> initTargets = [] {};
    // [targets] PrepareGame: hide the block, ingredient and score goal panels and the three
    // star animations.
    std::function<void()> hideTargetPanels = [] {};
    // [targets] Entry to PreWinAnimations: start the end-of-level routine, which ends by
    // writing Win.
    std::function<void()> startEndOfLevel;  // stand-in set by LevelManager's constructor

    // [input] PrepareGame: ActivatedBoost = none (nothing is spent outside Playing).
    std::function<void()> clearActivatedBoost = [] {};
    // [input] PrepareGame: show InGameBoosts[0] in moves levels, [1] in time levels.
    std::function<void(LIMIT limitType)> showInGameBoosts = [](LIMIT) {};
    // [input] Called from LevelManager::Update after the back key is handled.
    std::function<void()> update = [] {};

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
    // [audio] One-shot from the effects roster, by field name and entry ("complete", 1).
    std::function<void(const std::string& sound, int entry)> playSound = [](const std::string&, int) {};
};

}  // namespace game
