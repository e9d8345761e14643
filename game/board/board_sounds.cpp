#include "game/board/board_sounds.h"

#include "game/board/board.h"

namespace game {

std::vector<std::string>& PlayedSounds() {
    static std::vector<std::string> played;
    return played;
}

void ClearPlayedSounds() { PlayedSounds().clear(); }

void Board::BoardPlaySound(const std::string& name, int index) {
    // A window plays for hours: the record keeps the recent half when it fills, as the engine's
    // one-shot history does, which a scenario or test (a few hundred sounds) never reaches.
    std::vector<std::string>& played = PlayedSounds();
    if (played.size() >= 4096) played.erase(played.begin(), played.begin() + 2048);
    played.push_back(name);
    owner_.PlaySound(name, index);
}

}  // namespace game
