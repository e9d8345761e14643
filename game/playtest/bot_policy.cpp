#include "game/playtest/bot_policy.h"

#include <algorithm>
#include <cstdlib>

#include "game/playtest/playtest_bot.h"

namespace game {

int BoardView::Run(int col, int row, int dc, int dr, int color) const {
    int n = 1;
    for (int s = 1; on(col + dc * s, row + dr * s) && at(col + dc * s, row + dr * s).color == color; ++s) ++n;
    for (int s = 1; on(col - dc * s, row - dr * s) && at(col - dc * s, row - dr * s).color == color; ++s) ++n;
    return n;
}

namespace {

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
            const BotCell& c = v.at(x, y);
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
    BotCell& a = v.at(c0, r0);
    BotCell& b = v.at(c1, r1);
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

void ListBotMoves(BoardView& v, std::vector<BotMove>& moves) {
    moves.clear();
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
}

}  // namespace game
