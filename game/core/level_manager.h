#pragma once
// LevelManager: the one component that runs a level from the map to the result. It owns the
// game state, the board, the level's goal and limit and the score.
//
// The class is shared by several parts of the game; each keeps its members in its own
// [SECTION] below and its definitions in its own .cpp file:
//   flow      game/core/level_manager.cpp          (states, preparation, ticker, win/lose)
//   board     game/board/*.cpp                      (construction, queries, cascade, hints)
//   targets   game/core/targets*.cpp                (goals, score, stars, end of level)
//   input     game/core/input*.cpp, boosts          (touches, boosts)
// Add members only inside your own section.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "game/core/game_state.h"
#include "game/core/level_fields.h"

namespace game {

class Square;
class Item;
class CombineManager;
class BoostIcon;

using GameStateEvents = std::function<void()>;

class LevelManager : public engine::Component, public LevelFields {
public:
    // [SECTION] flow: singletons and shared values
    static inline LevelManager* THIS = nullptr;
    static inline LevelManager* Instance = nullptr;
    static inline int Score = 0;
    static inline int PreviousLevel = 0;
    static inline bool fromLevelComplete = false;

    // The eight game-flow events; OnLevelLoaded and OnStartPlay are raised.
    static inline std::vector<GameStateEvents> OnMapState, OnEnterGame, OnLevelLoaded, OnMenuPlay, OnMenuComplete,
        OnStartPlay, OnWin, OnLose;
    static void Raise(const std::vector<GameStateEvents>& event);

    GameState GameStatus = GameState::Map;
    GameState gameStatus() const { return GameStatus; }
    // Every write, even of the current state, runs that state's entry work.
    void SetGameStatus(GameState state);

    int passLevelCounter = 0;
    bool GoingToMap = false;
    int stars = 0;
    int moveID = 0;
    int TargetBlocks = 0;

    engine::GameObject* Level = nullptr;
    engine::GameObject* LevelsMap = nullptr;
    engine::GameObject* GameField = nullptr;

    // [SECTION] flow: designer-set values (read from assets/config at start-up)
    int scoreForItem = 10;
    int scoreForBlock = 100;
    int scoreForWireBlock = 100;
    int scoreForSolidBlock = 100;
    int scoreForThrivingBlock = 100;
    int oneStarCoin = 10, twoStarCoin = 10, threeStarCoin = 10;
    int FailedCost = 12;
    int ExtraFailedMoves = 5;
    int ExtraFailedSecs = 30;
    float squareWidth = 1.2f;
    float squareHeight = 1.2f;
    bool showPopupScores = true;
    bool FacebookEnable = false;

    // [SECTION] flow: operations
    void PrepareGame();
    void InitLevel();
    void EnableMap(bool enable);
    void CheckWinLose();
    engine::Routine TimeTick();
    engine::Routine ShowNextLevelPopup();
    void GoHome();
    engine::Routine GotoScreen(std::string screen);
    // False (and a message to the player) when the level's file is missing or refused.
    bool LoadLevel();
    bool LoadDataFromLocal(int level);

    // [SECTION] board

    // [SECTION] targets

    // [SECTION] input and boosts

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
