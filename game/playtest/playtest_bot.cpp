#include "game/playtest/playtest_bot.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/random.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

namespace {

struct Cell {
    bool piece = false;    // holds a piece that may take part in a swap
    bool movable = false;  // not caged
    int color = -1;        // -1: no colour that makes runs (none, bomb, ingredient)
    ItemsTypes type = ItemsTypes::NONE;
    int layers = 0;       // block layers or obstacle under the piece
    bool wanted = false;  // a colour the level's collect goal asks for
};

class BoardView {
public:
    int cols = 0, rows = 0;
    std::vector<Cell> cells;
    bool ingredientGoal = false;

    Cell& at(int col, int row) { return cells[static_cast<size_t>(row * cols + col)]; }
    const Cell& at(int col, int row) const { return cells[static_cast<size_t>(row * cols + col)]; }
    bool on(int col, int row) const { return col >= 0 && row >= 0 && col < cols && row < rows; }

    // Length of the run of `color` through (col, row) along (dc, dr), the cell itself included.
    int Run(int col, int row, int dc, int dr, int color) const {
        int n = 1;
        for (int s = 1; on(col + dc * s, row + dr * s) && at(col + dc * s, row + dr * s).color == color; ++s) ++n;
        for (int s = 1; on(col - dc * s, row - dr * s) && at(col - dc * s, row - dr * s).color == color; ++s) ++n;
        return n;
    }
};

BoardView ReadBoard() {
    BoardView view;
    LevelManager* lm = LevelManager::THIS;
    if (lm == nullptr) return view;
    view.cols = lm->maxCols;
    view.rows = lm->maxRows;
    view.cells.resize(static_cast<size_t>(view.cols * view.rows));
    view.ingredientGoal = lm->target == Target::INGREDIENT;
    std::vector<int> wanted;
    if (lm->target == Target::COLLECT) {
        for (size_t k = 0; k < lm->collectItems.size(); ++k) {
            if (lm->collectItems[k] != CollectItems::None && lm->ingrCountTarget[k] > 0) {
                wanted.push_back(static_cast<int>(lm->collectItems[k]) - 1);
            }
        }
    }
    for (int row = 0; row < view.rows; ++row) {
        for (int col = 0; col < view.cols; ++col) {
            Square* s = lm->GetSquare(col, row, false);
            if (s == nullptr) continue;
            Cell& c = view.at(col, row);
            c.layers = static_cast<int>(s->block.size());
            Item* i = s->GetItem();
            if (i == nullptr || i->destroying || i->falling) continue;
            c.piece = true;
            c.movable = s->type != SquareTypes::WIREBLOCK;
            c.type = i->currentType;
            if (c.type != ItemsTypes::BOMB && c.type != ItemsTypes::INGREDIENT) c.color = i->COLOR;
            c.wanted = std::find(wanted.begin(), wanted.end(), i->COLOR) != wanted.end();
        }
    }
    return view;
}

bool IsSpecial(ItemsTypes t) {
    return t == ItemsTypes::VERTICAL_STRIPPED || t == ItemsTypes::HORIZONTAL_STRIPPED || t == ItemsTypes::PACKAGE ||
           t == ItemsTypes::BOMB;
}

// What a piece of `color` landing at (col, row) clears, and the value greedy gives it.
float LandingValue(const BoardView& v, int col, int row, int color, bool& matches) {
    const int h = v.Run(col, row, 1, 0, color);
    const int vert = v.Run(col, row, 0, 1, color);
    const int hm = h >= 3 ? h : 0, vm = vert >= 3 ? vert : 0;
    if (hm == 0 && vm == 0) return 0;
    matches = true;
    float value = static_cast<float>(hm + vm - (hm && vm ? 1 : 0));
    const int longest = std::max(hm, vm);
    if (longest >= 5) value += 12;      // a colour bomb
    else if (hm && vm) value += 7;      // a package
    else if (longest == 4) value += 4;  // a striped piece
    // Pieces of the run that sit on layers or are wanted by the goal.
    auto credit = [&](int dc, int dr, int len) {
        if (len == 0) return;
        for (int s = -len; s <= len; ++s) {
            int x = col + dc * s, y = row + dr * s;
            if (!v.on(x, y) || (s != 0 && v.at(x, y).color != color)) continue;
            if (s != 0 && std::abs(s) >= len) continue;
            const Cell& c = v.at(x, y);
            value += 1.5f * static_cast<float>(std::min(c.layers, 2));
            if (c.wanted) value += 1.5f;
        }
    };
    credit(1, 0, hm);
    credit(0, 1, vm);
    // Clearing low in the board lets ingredients fall further.
    if (v.ingredientGoal) value += 0.3f * static_cast<float>(row);
    return value;
}

// Whether the swap of (c0, r0) with its neighbour (c1, r1) is legal, and greedy's value of it.
bool Evaluate(BoardView& v, int c0, int r0, int c1, int r1, float& value) {
    Cell& a = v.at(c0, r0);
    Cell& b = v.at(c1, r1);
    if (!a.piece || !b.piece || !a.movable || !b.movable) return false;
    const bool aSpecial = IsSpecial(a.type), bSpecial = IsSpecial(b.type);
    if (a.type == ItemsTypes::BOMB || b.type == ItemsTypes::BOMB) {
        if (a.type == ItemsTypes::INGREDIENT || b.type == ItemsTypes::INGREDIENT) return false;
        value = 20 + (aSpecial && bSpecial ? 15 : 0);
        return true;
    }
    if (aSpecial && bSpecial) {
        value = 22;
        return true;
    }
    std::swap(a, b);
    bool matches = false;
    float total = 0;
    if (v.at(c0, r0).color >= 0) total += LandingValue(v, c0, r0, v.at(c0, r0).color, matches);
    if (v.at(c1, r1).color >= 0) total += LandingValue(v, c1, r1, v.at(c1, r1).color, matches);
    std::swap(a, b);
    if (!matches) return false;
    // Firing a striped piece or package in the run is worth its blast.
    if (aSpecial || bSpecial) total += 8;
    value = total;
    return true;
}

}  // namespace

bool ParseBotKind(const std::string& text, BotKind& kind) {
    if (text == "random") kind = BotKind::Random;
    else if (text == "greedy") kind = BotKind::Greedy;
    else return false;
    return true;
}

const char* BotKindName(BotKind kind) { return kind == BotKind::Random ? "random" : "greedy"; }

std::vector<BotMove> LegalMoves() {
    BoardView v = ReadBoard();
    std::vector<BotMove> moves;
    for (int row = 0; row < v.rows; ++row) {
        for (int col = 0; col < v.cols; ++col) {
            const int dirs[2][2] = {{1, 0}, {0, 1}};
            for (auto& d : dirs) {
                int c1 = col + d[0], r1 = row + d[1];
                if (!v.on(c1, r1)) continue;
                float value = 0;
                if (Evaluate(v, col, row, c1, r1, value)) moves.push_back({col, row, d[0], d[1], value});
            }
        }
    }
    return moves;
}

bool PickMove(BotKind kind, BotMove& move) {
    std::vector<BotMove> moves = LegalMoves();
    if (moves.empty()) return false;
    if (kind == BotKind::Random) {
        move = moves[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(moves.size())))];
        return true;
    }
    // Near-equal swaps are told apart by chance, so runs of one level differ.
    float best = -1;
    for (BotMove& m : moves) {
        m.value += engine::Random::Range(0.0f, 1.5f);
        if (m.value > best) {
            best = m.value;
            move = m;
        }
    }
    return true;
}

}  // namespace game
