#pragma once
// The game flow's states; values are stored nowhere but kept as the designers numbered them.

namespace game {

enum class GameState {
    Map = 0,
    PrepareGame = 1,
    PrePlayNextLevel = 2,
    Playing = 3,
    Highscore = 4,
    GameOver = 5,
    Pause = 6,
    PreWinAnimations = 7,
    Win = 8,
    WaitForPopup = 9,
    WaitAfterClose = 10,
    BlockedGame = 11,
    Tutorial = 12,
    PreTutorial = 13,
    WaitForPotion = 14,
    PreFailed = 15,
    RegenLevel = 16,
};

const char* GameStateName(GameState state);

}  // namespace game
