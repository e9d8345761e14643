#include "game/board/ai.h"

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"

namespace game {

namespace {
const engine::Vec3 kUp{0, 1, 0}, kDown{0, -1, 0}, kLeft{-1, 0, 0}, kRight{1, 0, 0};
}

Square* AI::GetSquare(int row, int col) const { return LevelManager::THIS->GetSquare(col, row, false); }

void AI::CheckSquare(Square* square, int COLOR, bool moveThis) {
    if (square == nullptr) return;
    Item* i = square->GetItem();
    if (i == nullptr || i->COLOR != COLOR) return;
    if (moveThis && square->type == SquareTypes::WIREBLOCK) return;
    nextMoveItems.push_back(i);
}

bool AI::TryLine(int col, int row, int c, int mc, int mr, int p1c, int p1r, int p2c, int p2r, engine::Vec3 dir) {
    LevelManager& lm = *LevelManager::THIS;
    auto on = [&](int x, int y) { return x >= 0 && y >= 0 && x < lm.maxCols && y < lm.maxRows; };
    if (!on(mc, mr) || !on(p1c, p1r) || !on(p2c, p2r)) return false;
    nextMoveItems.clear();
    CheckSquare(GetSquare(mr, mc), c, true);
    CheckSquare(GetSquare(p1r, p1c), c, false);
    CheckSquare(GetSquare(p2r, p2c), c, false);
    if (nextMoveItems.size() != 3 || !GetSquare(row, col)->CanGoInto()) return false;
    tipItem = nextMoveItems[0];
    vDirection = dir;
    return true;
}

bool AI::TryNeighbours(int col, int row, int c) {
    LevelManager& lm = *LevelManager::THIS;
    nextMoveItems.clear();
    int vertical = 0, horizontal = 0;
    struct N {
        int dc, dr;
        engine::Vec3 dir;
        bool isVertical;
    };
    const N around[] = {{0, 1, kUp, true}, {0, -1, kDown, true}, {-1, 0, kRight, false}, {1, 0, kLeft, false}};
    for (const N& n : around) {
        int x = col + n.dc, y = row + n.dr;
        if (x < 0 || y < 0 || x >= lm.maxCols || y >= lm.maxRows) continue;
        Square* s = GetSquare(y, x);
        Item* i = s ? s->GetItem() : nullptr;
        if (i == nullptr || i->COLOR != c) continue;
        nextMoveItems.push_back(i);
        vDirection = n.dir;
        (n.isVertical ? vertical : horizontal)++;
    }
    if (nextMoveItems.size() != 3 || !GetSquare(row, col)->CanGoInto()) return false;
    Item* mover = nullptr;
    if (vertical == 2 && horizontal == 1) {
        mover = nextMoveItems[2];
        vDirection = mover->square->col > col ? kLeft : kRight;
    } else if (vertical == 1 && horizontal == 2) {
        mover = nextMoveItems[0];
        vDirection = mover->square->row > row ? kUp : kDown;
    } else {
        return false;
    }
    if (mover->square->type == SquareTypes::WIREBLOCK) return false;
    tipItem = mover;
    return true;
}

bool AI::FindMove() {
    LevelManager& lm = *LevelManager::THIS;
    const int cols = lm.maxCols, rows = lm.maxRows;
    // The colours to try: the colour sprites of any piece on the board.
    int n = 0;
    for (const auto& ref : lm.squaresArray) {
        if (Square* s = ref.get(); s != nullptr && s->item) {
            n = static_cast<int>(s->item->items.size());
            break;
        }
    }
    nextMoveItems = {};
    // One pass over the cells into a flat table, so the 13 patterns per cell and colour are
    // plain array reads; the pattern that fires is then replayed on the cells themselves.
    cells_.assign(static_cast<size_t>(cols * rows), CellView{});
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            Square* s = GetSquare(row, col);
            if (s == nullptr) continue;
            CellView& v = cells_[static_cast<size_t>(row * cols + col)];
            Item* i = s->GetItem();
            v.color = i ? i->COLOR : -1;
            v.caged = s->type == SquareTypes::WIREBLOCK;
            v.enter = s->CanGoInto();
        }
    }
    auto at = [&](int col, int row) -> const CellView& { return cells_[static_cast<size_t>(row * cols + col)]; };
    auto on = [&](int col, int row) { return col >= 0 && row >= 0 && col < cols && row < rows; };
    struct Line {
        int mc, mr, p1c, p1r, p2c, p2r;
        engine::Vec3 dir;
    };
    static const Line kLines[12] = {
        {0, 1, -1, 0, -2, 0, kUp},   {0, -1, -1, 0, -2, 0, kDown}, {0, 1, 1, 0, 2, 0, kUp},    {0, -1, 1, 0, 2, 0, kDown},
        {1, 0, 0, -1, 0, -2, kLeft}, {1, 0, 0, 1, 0, 2, kLeft},    {-1, 0, 0, -1, 0, -2, kRight}, {-1, 0, 0, 1, 0, 2, kRight},
        {-1, 0, 1, 0, 2, 0, kRight}, {1, 0, -1, 0, -2, 0, kLeft},  {0, -1, 0, 1, 0, 2, kDown},  {0, 1, 0, -1, 0, -2, kUp},
    };
    // Every cell of a line pattern holds the colour tried, so the mover's colour is the only
    // candidate; for the neighbour pattern, three of four neighbours share it, so the cell
    // below or the cell above has it. The first move in the search's order (lowest colour,
    // then column, row and pattern) is the lowest key over all candidates.
    long long best = -1;
    int bestCol = 0, bestRow = 0, bestPattern = 0, bestColour = 0;
    int lastCol = -1, lastRow = -1;
    auto consider = [&](int c, int col, int row, int pattern) {
        if (c < 0 || c >= n) return;
        long long key = (static_cast<long long>(c) * cols * rows + col * rows + row) * 16 + pattern;
        if (best < 0 || key < best) {
            best = key;
            bestCol = col, bestRow = row, bestPattern = pattern, bestColour = c;
        }
    };
    for (int col = 0; col < cols; ++col) {
        for (int row = 0; row < rows; ++row) {
            const CellView& t = at(col, row);
            if (t.caged || t.color < 0) continue;
            lastCol = col, lastRow = row;
            if (!t.enter) continue;
            for (int p = 0; p < 12; ++p) {
                const Line& l = kLines[p];
                int mc = col + l.mc, mr = row + l.mr, ac = col + l.p1c, ar = row + l.p1r, bc = col + l.p2c, br = row + l.p2r;
                if (!on(mc, mr) || !on(ac, ar) || !on(bc, br)) continue;
                const CellView& m = at(mc, mr);
                int c = m.color;
                if (c < 0 || m.caged || at(ac, ar).color != c || at(bc, br).color != c) continue;
                consider(c, col, row, p);
            }
            int below = row + 1 < rows ? at(col, row + 1).color : -1;
            int above = row - 1 >= 0 ? at(col, row - 1).color : -1;
            int left = col - 1 >= 0 ? at(col - 1, row).color : -1;
            int right = col + 1 < cols ? at(col + 1, row).color : -1;
            for (int c : {below, above}) {
                if (c < 0) continue;
                int v = (below == c) + (above == c), h = (left == c) + (right == c);
                if (v + h != 3) continue;
                // The mover: the lone horizontal piece, or the lone vertical one.
                int moverCol = col, moverRow = row;
                if (v == 2) moverCol = right == c && left != c ? col + 1 : col - 1;
                else moverRow = below == c ? row + 1 : row - 1;
                if (!at(moverCol, moverRow).caged) consider(c, col, row, 12);
            }
        }
    }
    if (best >= 0) {
        vDirection = {};
        if (bestPattern == 12) return TryNeighbours(bestCol, bestRow, bestColour);
        const Line& l = kLines[bestPattern];
        return TryLine(bestCol, bestRow, bestColour, bestCol + l.mc, bestRow + l.mr, bestCol + l.p1c, bestRow + l.p1r,
                       bestCol + l.p2c, bestRow + l.p2r, l.dir);
    }
    int lastColour = n - 1;
    // Nothing found: leave the move list and direction as the last target cell's tries did.
    if (lastColour >= 0 && lastCol >= 0) TryNeighbours(lastCol, lastRow, lastColour);
    return false;
}

bool AI::FindMoveInSearchOrder() {
    LevelManager& lm = *LevelManager::THIS;
    int n = 0;
    for (const auto& ref : lm.squaresArray) {
        if (Square* s = ref.get(); s != nullptr && s->item) {
            n = static_cast<int>(s->item->items.size());
            break;
        }
    }
    nextMoveItems = {};
    for (int c = 0; c < n; ++c) {
        for (int col = 0; col < lm.maxCols; ++col) {
            for (int row = 0; row < lm.maxRows; ++row) {
                Square* t = GetSquare(row, col);
                if (t == nullptr || t->type == SquareTypes::WIREBLOCK || !t->item) continue;
                vDirection = {};
                if (TryLine(col, row, c, col, row + 1, col - 1, row, col - 2, row, kUp) ||
                    TryLine(col, row, c, col, row - 1, col - 1, row, col - 2, row, kDown) ||
                    TryLine(col, row, c, col, row + 1, col + 1, row, col + 2, row, kUp) ||
                    TryLine(col, row, c, col, row - 1, col + 1, row, col + 2, row, kDown) ||
                    TryLine(col, row, c, col + 1, row, col, row - 1, col, row - 2, kLeft) ||
                    TryLine(col, row, c, col + 1, row, col, row + 1, col, row + 2, kLeft) ||
                    TryLine(col, row, c, col - 1, row, col, row - 1, col, row - 2, kRight) ||
                    TryLine(col, row, c, col - 1, row, col, row + 1, col, row + 2, kRight) ||
                    TryLine(col, row, c, col - 1, row, col + 1, row, col + 2, row, kRight) ||
                    TryLine(col, row, c, col + 1, row, col - 1, row, col - 2, row, kLeft) ||
                    TryLine(col, row, c, col, row - 1, col, row + 1, col, row + 2, kDown) ||
                    TryLine(col, row, c, col, row + 1, col, row - 1, col, row - 2, kUp) || TryNeighbours(col, row, c)) {
                    return true;
                }
            }
        }
    }
    return false;
}

engine::Routine AI::CheckPossibleCombines() {
    co_await engine::Seconds(1.0f);
    allowShowTip = true;
    gotTip = false;
    while (LevelManager::THIS == nullptr) co_await engine::EndOfFrame();
    while (LevelManager::THIS->gameStatus() != GameState::Playing) co_await engine::EndOfFrame();
    LevelManager& lm = *LevelManager::THIS;
    if (!LevelManager::DragBlocked) {
        bool anyPiece = !engine::GameObject::FindGameObjectsWithTag("Item").empty();
        if (!anyPiece) co_return;
        if (FindMove()) {
            engine::Log::Info("hint: the piece at ({}, {}) of colour {} moves {}", tipItem->square->col, tipItem->square->row,
                              tipItem->COLOR,
                              vDirection.x > 0 ? "right" : (vDirection.x < 0 ? "left" : (vDirection.y > 0 ? "up" : "down")));
            showTip(nextMoveItems);
            co_return;
        }
        if (!LevelManager::DragBlocked && !gotTip) lm.NoMatches();
    }
    co_await engine::EndOfFrame();
    if (!LevelManager::DragBlocked) StartRoutine(CheckPossibleCombines());
}

void AI::showTip(std::vector<Item*> list) {
    std::vector<engine::Ref<Item>> refs;
    for (Item* i : list) refs.push_back(i->Self<Item>());
    StartRoutine(showTipCor(std::move(refs)));
}

engine::Routine AI::showTipCor(std::vector<engine::Ref<Item>> list) {
    LevelManager& lm = *LevelManager::THIS;
    gotTip = true;
    if (++corCount >= 2) {
        --corCount;
        co_return;
    }
    if (LevelManager::DragBlocked && !allowShowTip) {
        --corCount;
        co_return;
    }
    tipID = lm.moveID;
    co_await engine::Seconds(1.0f);
    if (LevelManager::DragBlocked && !allowShowTip && lm.moveID != tipID) {
        --corCount;
        co_return;
    }
    for (auto& ref : list) {
        if (!ref || ref->destroying) {
            --corCount;
            co_return;
        }
    }
    for (auto& ref : list) ref->anim->SetTrigger("tip");
    co_await engine::Seconds(0);
    StartRoutine(CheckPossibleCombines());
    --corCount;
}

void AI::StartSearch() {
    if (THIS == nullptr && LevelManager::THIS != nullptr) LevelManager::THIS->gameObject().AddComponent<AI>();
    if (THIS != nullptr) THIS->StartRoutine(THIS->CheckPossibleCombines());
}

}  // namespace game
