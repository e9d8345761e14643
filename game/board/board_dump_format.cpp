#include "game/board/board_dump_format.h"

#include <cctype>

namespace game {

bool IsPieceToken(const std::string& t) {
    if (t == "." || t == "B" || t == "I1" || t == "I2" || t == "#") return true;
    if (t.size() == 1) return t[0] >= '0' && t[0] <= '5';
    if (t.size() == 2) return t[0] >= '0' && t[0] <= '5' && (t[1] == 'h' || t[1] == 'v' || t[1] == 'p');
    return false;
}

bool IsCellToken(const std::string& t) {
    if (t == "#" || t == "E") return true;
    if (t.size() < 2 || std::string("BWSUT").find(t[0]) == std::string::npos) return false;
    for (size_t k = 1; k < t.size(); ++k) {
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    }
    return true;
}

}  // namespace game
