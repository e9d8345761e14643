#include "game/board/board_sounds.h"

#include "game/board/board.h"

namespace game {

std::vector<std::string>& PlayedSounds() {
    static std::vector<std::string> played;
    return played;
}

void ClearPlayedSounds() { PlayedSounds().clear(); }

void Board::BoardPlaySound(const std::string& name, int index) {
    PlayedSounds().push_back(name);
    owner_.PlaySound(name, index);
}

}  // namespace game
