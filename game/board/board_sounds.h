#pragma once
// The sounds the board asks for, as scenarios see them: every name Board::BoardPlaySound
// was given, whether or not an audio output is connected.
#include <string>
#include <vector>

namespace game {

// Sound names played through the board since the last ClearPlayedSounds (the latest 4,096 at
// most).
std::vector<std::string>& PlayedSounds();
void ClearPlayedSounds();

}  // namespace game
