#include "game/board/board_dump.h"

#include <fmt/format.h>

#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

std::string PieceToken(const Board& board, int col, int row) {
    Square* s = board.GetSquare(col, row, false);
    if (s == nullptr || !s->CanGoInto()) return "#";
    Item* i = s->GetItem();
    if (i == nullptr) return ".";
    switch (i->currentType) {
        case ItemsTypes::BOMB: return "B";
        case ItemsTypes::INGREDIENT: return fmt::format("I{}", i->COLOR - kIngredientColorBase);
        case ItemsTypes::VERTICAL_STRIPPED: return fmt::format("{}v", i->COLOR);
        case ItemsTypes::HORIZONTAL_STRIPPED: return fmt::format("{}h", i->COLOR);
        case ItemsTypes::PACKAGE: return fmt::format("{}p", i->COLOR);
        default: return fmt::format("{}", i->COLOR);
    }
}

std::string CellToken(const Board& board, int col, int row) {
    Square* s = board.GetSquare(col, row, false);
    if (s == nullptr || s->type == SquareTypes::NONE) return "#";
    int layers = static_cast<int>(s->block.size());
    switch (s->type) {
        case SquareTypes::EMPTY: return "E";
        case SquareTypes::BLOCK: return fmt::format("B{}", layers);
        case SquareTypes::WIREBLOCK: return fmt::format("W{}", layers);
        case SquareTypes::SOLIDBLOCK: return fmt::format("S{}", layers);
        case SquareTypes::UNDESTROYABLE: return fmt::format("U{}", layers);
        case SquareTypes::THRIVING: return fmt::format("T{}", layers);
        default: return "E";
    }
}

namespace {

std::string Rows(const Board& board, std::string (*token)(const Board& board, int col, int row)) {
    std::string rows;
    for (int row = 0; row < board.maxRows(); ++row) {
        for (int col = 0; col < board.maxCols(); ++col)
            rows += token(board, col, row) + (col + 1 < board.maxCols() ? " " : "\n");
    }
    return rows;
}

}  // namespace

std::string PieceRows(const Board& board) { return Rows(board, PieceToken); }

std::string CellRows(const Board& board) { return Rows(board, CellToken); }

void SetPieceFromToken(Board& board, int col, int row, const std::string& token) {
    RulesCore& rules = board.rules;
    const Square* s = board.GetSquare(col, row, false);
    if (!rules.On(col, row) || token == "#" || s == nullptr || !s->CanGoInto()) return;
    if (token == ".") {
        rules.RemovePiece(col, row);
        return;
    }
    ItemsTypes type = ItemsTypes::NONE;
    int color = 0;
    if (token == "B") {
        type = ItemsTypes::BOMB;
    } else if (token[0] == 'I') {
        type = ItemsTypes::INGREDIENT;
        color = kIngredientColorBase + (token[1] - '0');
    } else {
        color = token[0] - '0';
        if (token.size() == 2) {
            type = token[1] == 'h' ? ItemsTypes::HORIZONTAL_STRIPPED
                                   : (token[1] == 'v' ? ItemsTypes::VERTICAL_STRIPPED : ItemsTypes::PACKAGE);
        }
    }
    rules.PlacePiece(col, row, color, type);
}

}  // namespace game
