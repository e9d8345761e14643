#pragma once
// Every key the game keeps in the engine's key-value store, in one place.
//
//   key                       type    default  written by
//   "Lifes"                   int     0        first launch, AddLife, SpendLife, RestoreLifes,
//                                              GetLife (clamp), pause, quit, disable
//   "Coins"                   int     0        first launch, AddCoins, SpendCoins
//   "RestLifeTimer"           float   0        pause and quit (timer above 0), disable (always)
//   "DateOfExit"              string  ""       pause, quit, disable (ISO 8601 local time)
//   "Lauched"                 int     0        1 on first launch
//   "Music", "Sound"          int 0/1  1 set on first launch when missing; settings toggles
//   "OpenLevel"               int     0        OnLevelClicked, the next-level step, MenuPlay close
//   "LastUnlock"              int     by reader  OnLevelClicked, map selection, MenuPlay close
//   "Level.{0:000}.StarsCount" int    0        SaveLevelStarsCount, a win (when higher), the map
//   "Score"+level             int     0        a win (when higher)
//   boost names               int     0        BuyBoost, SpendBoost
//   "OpenLevelTest"           int     0        the game flow resets it after use
//   "Rated"                   int     0        nothing in the game
//   "ReducedMotion"           int 0/1  0       the settings menu's motion switch
#include <string>

#include "game/profile/boost_type.h"

namespace game::keys {

inline constexpr const char* Lifes = "Lifes";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* RestLifeTimer = "RestLifeTimer";
inline constexpr const char* DateOfExit = "DateOfExit";
inline constexpr const char* Lauched = "Lauched";
inline constexpr const char* Music = "Music";
inline constexpr const char* Sound = "Sound";
inline constexpr const char* OpenLevel = "OpenLevel";
inline constexpr const char* LastUnlock = "LastUnlock";
inline constexpr const char* OpenLevelTest = "OpenLevelTest";
inline constexpr const char* Rated = "Rated";
inline constexpr const char* ReducedMotion = "ReducedMotion";

// "Level.{0:000}.StarsCount": level 7 gives Level.007.StarsCount, 1234 Level.1234.StarsCount.
std::string LevelStars(int number);
// "Score" and the level in plain decimal: Score7.
std::string LevelScore(int number);
// The boost's name; "" for BoostType::None, which has no stock.
std::string Boost(BoostType boostType);

}  // namespace game::keys
