/*
 * Checks what the scene shows against the rules core that the board carries, and sets up boards
 * for such checks. Both checks report in text: an empty string is a pass, anything else describes
 * the first fault found, row by row from the top. They are meant for a board at rest, since a
 * piece still on its way to its cell counts as a difference. The setter writes the rules' board
 * first and has the scene rebuilt from it, so the two agree before a test starts to play.
 */
#include "tests/support/board_view.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "game/board/board.h"
#include "game/board/board_dump.h"
#include "game/board/item.h"
#include "game/board/square.h"

// The checks build on each other: the cell first, then whether a piece is there at all, then which
// piece, and last its looks and place. Each later step may therefore use the item without a null
// check.
std::string ViewAgainstRules(const game::Board& board) {
    const game::RulesCore& rules = board.rules;
    for (int row = 0; row < board.maxRows(); ++row) {
        for (int col = 0; col < board.maxCols(); ++col) {
            const game::Square* s = board.GetSquare(col, row, false);
            if (s == nullptr) return fmt::format("({}, {}) has no cell", col, row);
            const game::RulesCell& cell = rules.Cell(col, row);
            // Only slots that still hold a block count, so an emptied slot in the list is not
            // taken for a layer.
            size_t layers = 0;
            for (const auto& b : s->block) layers += b ? 1 : 0;
            if (s->type != cell.type || layers != cell.layers)
                return fmt::format("({}, {}) shows kind {} under {} layers, the rules have {} under {}", col, row,
                                   static_cast<int>(s->type), layers, static_cast<int>(cell.type), cell.layers);
            const game::RulesPiece& p = rules.Piece(col, row);
            const game::Item* i = s->GetItem();
            if (p.id == 0) {
                if (i != nullptr) return fmt::format("({}, {}) shows a piece the rules do not have", col, row);
                continue;
            }
            if (i == nullptr) return fmt::format("({}, {}) shows no piece, the rules have piece {}", col, row, p.id);
            // Looked up both ways: the item must carry the rules' id, and the board must find this
            // very item under that id. A second object with the same id would fail here.
            if (i->rulesId != p.id || board.PieceById(p.id) != i)
                return fmt::format("({}, {}) shows piece {}, the rules have piece {}", col, row, i->rulesId, p.id);
            if (i->square != s) return fmt::format("the piece in ({}, {}) thinks it lies elsewhere", col, row);
            if (i->COLOR != p.color || i->currentType != p.type)
                return fmt::format("({}, {}) shows colour {} kind {}, the rules have colour {} kind {}", col, row,
                                   i->COLOR, static_cast<int>(i->currentType), p.color, static_cast<int>(p.type));
            // Each axis may be off by up to 0.001 to allow for float rounding; depth is not
            // compared.
            const engine::Vec3 at = i->transform().localPosition, home = game::Item::CellPosition(s);
            if (std::fabs(at.x - home.x) > 1e-3f || std::fabs(at.y - home.y) > 1e-3f)
                return fmt::format("the piece in ({}, {}) stands at ({}, {}), off its cell", col, row, at.x, at.y);
        }
    }
    return "";
}

// A missing square, an empty one and an ingredient all give -1, which is never the start of a run
// and never equals a real colour. A run longer than three is reported from its first cell.
std::string RunInView(const game::Board& board) {
    auto colour = [&](int col, int row) {
        const game::Square* s = board.GetSquare(col, row, false);
        const game::Item* i = s != nullptr ? s->GetItem() : nullptr;
        return i == nullptr || i->currentType == game::ItemsTypes::INGREDIENT ? -1 : i->COLOR;
    };
    for (int row = 0; row < board.maxRows(); ++row) {
        for (int col = 0; col < board.maxCols(); ++col) {
            const int c = colour(col, row);
            if (c < 0) continue;
            // The bound is tested before the look ahead: on five columns the last start is column
            // 2, which reads columns 3 and 4.
            if (col + 2 < board.maxCols() && colour(col + 1, row) == c && colour(col + 2, row) == c)
                return fmt::format("a row of colour {} from ({}, {})", c, col, row);
            if (row + 2 < board.maxRows() && colour(col, row + 1) == c && colour(col, row + 2) == c)
                return fmt::format("a column of colour {} from ({}, {})", c, col, row);
        }
    }
    return "";
}

// Tokens are split at spaces, and the nth one goes to column n, counted from 0. Squares past the
// end of a short row are not set here.
void SetBoardRows(game::Board& board, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r) {
        std::istringstream in(rows[r]);
        std::string t;
        for (int c = 0; in >> t; ++c) {
            const int row = static_cast<int>(r);
            // Fillers run 3 4 5 in row 0, 5 3 4 in row 1 and 4 5 3 in row 2, so neighbours differ
            // both ways. A token of colour 3 to 5 written among them can still complete a run.
            game::SetPieceFromToken(board, c, row, t == "." ? std::to_string(3 + (c + 2 * row) % 3) : t);
        }
    }
    // Shown once, after all tokens are placed, so the scene never has to follow a half-written
    // board.
    board.ShowRulesBoard();
}
