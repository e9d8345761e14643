/*
 * Translates piece and cell kinds to short tokens, checks whether text is such a token, and reads
 * piece tokens back. PieceOfToken does not validate what it reads, so text from outside has to
 * pass IsPieceToken first: "9x" would come back as a package of colour 9.
 */
#include "game/board/board_dump_format.h"

#include <fmt/format.h>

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
    // One kind letter needs at least one digit after it: "B2" and "B12" pass, "B" and "B2x" do
    // not.
    if (t.size() < 2 || std::string("BWSUT").find(t[0]) == std::string::npos) return false;
    for (size_t k = 1; k < t.size(); ++k) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold.
        if (!std::isdigit(static_cast<unsigned char>(t[k]))) return false;
    }
    return true;
}

std::string PieceTokenOf(ItemsTypes type, int color) {
    switch (type) {
        case ItemsTypes::BOMB: return "B";
        // The base is taken off here and added back in PieceOfToken, so base + 1 is written "I1"
        // and returns as base + 1.
        case ItemsTypes::INGREDIENT: return fmt::format("I{}", color - kIngredientColorBase);
        case ItemsTypes::VERTICAL_STRIPPED: return fmt::format("{}v", color);
        case ItemsTypes::HORIZONTAL_STRIPPED: return fmt::format("{}h", color);
        case ItemsTypes::PACKAGE: return fmt::format("{}p", color);
        default: return fmt::format("{}", color);
    }
}

std::string CellTokenOf(SquareTypes type, int layers) {
    switch (type) {
        case SquareTypes::NONE: return "#";
        case SquareTypes::BLOCK: return fmt::format("B{}", layers);
        case SquareTypes::WIREBLOCK: return fmt::format("W{}", layers);
        case SquareTypes::SOLIDBLOCK: return fmt::format("S{}", layers);
        case SquareTypes::UNDESTROYABLE: return fmt::format("U{}", layers);
        case SquareTypes::THRIVING: return fmt::format("T{}", layers);
        default: return "E";
    }
}

bool PieceOfToken(const std::string& token, ItemsTypes& type, int& color) {
    // On false the caller's type and color keep the values they had.
    if (token.empty() || token == "." || token == "#") return false;
    type = ItemsTypes::NONE;
    color = 0;
    if (token == "B") {
        type = ItemsTypes::BOMB;
        color = kBombColor;
    } else if (token[0] == 'I') {
        type = ItemsTypes::INGREDIENT;
        color = kIngredientColorBase + (token[1] - '0');
    } else {
        color = token[0] - '0';
        // A lone digit leaves the type at NONE, the plain piece; a second character other than h
        // or v means a package.
        if (token.size() == 2) {
            type = token[1] == 'h' ? ItemsTypes::HORIZONTAL_STRIPPED
                                   : (token[1] == 'v' ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::PACKAGE);
        }
    }
    return true;
}

}  // namespace game
