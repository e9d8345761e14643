#include "game/playtest/playtest_bot.h"

#include <algorithm>

#include "engine/core/random.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/playtest/bot_policy.h"

namespace game {

namespace {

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
            BotCell& c = view.at(col, row);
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

}  // namespace

bool ParseBotKind(const std::string& text, BotKind& kind) {
    if (text == "random") kind = BotKind::Random;
    else if (text == "greedy") kind = BotKind::Greedy;
    else if (text == "lookahead") kind = BotKind::Lookahead;
    else return false;
    return true;
}

const char* BotKindName(BotKind kind) {
    switch (kind) {
        case BotKind::Random: return "random";
        case BotKind::Greedy: return "greedy";
        case BotKind::Lookahead: return "lookahead";
    }
    return "greedy";
}

std::vector<BotMove> LegalMoves() {
    BoardView v = ReadBoard();
    std::vector<BotMove> moves;
    ListBotMoves(v, moves);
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
