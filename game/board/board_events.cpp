// Each of the rules' events shown on the board: pieces made, moved, fallen, changed and
// destroyed, cells hit and grown over, specials firing; and what the owner shows of the
// score, the goal, the limit and the state of play.
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "game/board/ai.h"
#include "game/board/board.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

namespace {

GameState GameStateOf(RulesState s) {
    switch (s) {
        case RulesState::Playing: return GameState::Playing;
        case RulesState::RegenLevel: return GameState::RegenLevel;
        case RulesState::PreWinAnimations: return GameState::PreWinAnimations;
        case RulesState::Win: return GameState::Win;
        case RulesState::PreFailed: return GameState::PreFailed;
    }
    return GameState::Playing;
}

bool Live(const Item* i) { return i != nullptr && !i->gameObject().IsPendingDestroy(); }

}  // namespace

void Board::ShowEvent(const RulesEvent& e) {
    switch (e.kind) {
        case RulesEventKind::Created: ShowCreated(e); break;
        case RulesEventKind::Destroyed: ShowDestroyed(e); break;
        case RulesEventKind::Changed: ShowChanged(e); break;
        case RulesEventKind::Moved: ShowMoved(e); break;
        case RulesEventKind::Fell: ShowFell(e); break;
        case RulesEventKind::Hit: ShowHit(e); break;
        case RulesEventKind::Grew:
            if (Square* s = SquareAt(e.cell)) CreateObstacles(s->col, s->row, s->gameObject(), SquareTypes::THRIVING);
            break;
        case RulesEventKind::Fired: ShowFired(e); break;
        case RulesEventKind::Scored: owner_.ShowScore(e.value, CellWorld(e.cell), e.color); break;
        case RulesEventKind::Collected: ShowCollected(e); break;
        case RulesEventKind::Limit: owner_.ShowLimit(e.value); break;
        case RulesEventKind::State: ShowState(e); break;
        case RulesEventKind::Complete: owner_.ShowLevelComplete(); break;
    }
}

void Board::ShowCreated(const RulesEvent& e) {
    Square* s = SquareAt(e.cell);
    if (s == nullptr) return;
    // The rules make a piece only in an empty cell: a piece still shown there is one the view
    // has lost track of, and it goes.
    if (Item* stale = s->GetItem()) {
        stale->square = nullptr;
        if (!stale->destroying) engine::Destroy(&stale->gameObject());
    }
    s->item.reset();
    const bool falling = e.toCell >= 0;
    Item* i = s->GenItem(falling);
    if (i == nullptr) return;
    i->rulesId = e.piece;
    pieces_[e.piece] = i->Self<Item>();
    // A special made where it stands (a run's carrier, a pre-level boost) appears with its
    // animation; the deal and the refill show their kind at once.
    const bool appears = !falling && e.type != ItemsTypes::NONE && e.type != ItemsTypes::INGREDIENT;
    // A colour bomb has no colour to grow in as a plain piece: it grows as itself.
    const bool plainFirst = appears && e.type != ItemsTypes::BOMB;
    i->Create(e.color, plainFirst ? ItemsTypes::NONE : e.type, e.value == 1);
    if (appears) i->ChangeType(e.color, e.type);
    if (falling) i->StartFallRoutine(s, true);
}

void Board::ShowDestroyed(const RulesEvent& e) {
    Item* i = PieceById(e.piece);
    if (!Live(i)) return;
    if (e.value == 2) {
        i->SmoothDestroy();
        return;
    }
    i->DestroyItem(e.value == 1, "", e.time == lastBombFired_);
}

void Board::ShowChanged(const RulesEvent& e) {
    if (Item* i = PieceById(e.piece); Live(i)) i->ChangeType(e.color, e.type);
}

void Board::ShowMoved(const RulesEvent& e) {
    if (e.piece == exchangePartner_) {
        // The second half of a swap: its exchange is under way with the first.
        exchangePartner_ = 0;
        return;
    }
    Item* mover = PieceById(e.piece);
    Square* home = SquareAt(e.cell);
    Square* target = SquareAt(e.toCell);
    if (!Live(mover) || home == nullptr || target == nullptr) return;
    Item* partner = target->GetItem();
    if (!Live(partner)) return;
    exchangePartner_ = partner->rulesId;
    if (e.value == 0) {
        mover->square = target;
        target->item = mover->Self<Item>();
        partner->square = home;
        home->item = partner->Self<Item>();
    }
    mover->Exchange(*partner, e.value == 1);
}

void Board::ShowFell(const RulesEvent& e) {
    Item* i = PieceById(e.piece);
    Square* target = SquareAt(e.toCell);
    if (!Live(i) || target == nullptr) return;
    if (e.time != lastFall_) {
        lastFall_ = e.time;
        ++fallSteps_;
    }
    i->MoveToSquare(target);
    i->StartFallRoutine(target, true);
}

void Board::ShowHit(const RulesEvent& e) {
    Square* s = SquareAt(e.cell);
    if (s == nullptr) return;
    const auto hit = static_cast<SquareTypes>(e.value);
    s->HitTopLayer(hit, static_cast<SquareTypes>(e.color));
    if (hit == SquareTypes::BLOCK) owner_.ShowBlockCleared();
}

void Board::ShowFired(const RulesEvent& e) {
    switch (e.type) {
        case ItemsTypes::HORIZONTAL_STRIPPED:
        case ItemsTypes::VERTICAL_STRIPPED:
            BoardPlaySound("strippedExplosion");
            StrippedShow(CellWorld(e.cell), e.type == ItemsTypes::HORIZONTAL_STRIPPED);
            break;
        case ItemsTypes::PACKAGE:
            BoardPlaySound("destroyPackage");
            BoardPlaySound("explosion");
            break;
        case ItemsTypes::BOMB:
            BoardPlaySound("colorBombExpl");
            lastBombFired_ = e.time;
            break;
        default: break;
    }
}

void Board::ShowCollected(const RulesEvent& e) {
    engine::GameObject* piece = nullptr;
    if (e.value < 0) {
        // A block layer: the one about to come off the cell.
        if (Square* s = SquareAt(e.cell); s != nullptr && !s->block.empty() && s->block.front()) {
            piece = s->block.front().get();
        }
    } else if (Item* i = PieceById(e.piece)) {
        piece = &i->gameObject();
    }
    owner_.ShowCollected(e.value, piece, CellWorld(e.cell));
}

void Board::ShowState(const RulesEvent& e) {
    const auto state = static_cast<RulesState>(e.value);
    if (state == RulesState::RegenLevel) {
        BoardPlaySound("noMatch");
        if (engine::GameObject* banner = engine::GameObject::Find("Canvas/NoMoreMatches")) banner->SetActive(true);
    }
    if (state == RulesState::Playing && owner_.gameStatus() == GameState::RegenLevel) owner_.PiecesGenerated();
    owner_.SetGameStatus(GameStateOf(state));
}

void Board::ShowRest() {
    CheckItemsPositions();
    // Pieces the view still holds that the rules no longer have.
    for (auto it = pieces_.begin(); it != pieces_.end();) {
        if (!it->second) it = pieces_.erase(it);
        else ++it;
    }
    if (fallSteps_ > 2 && owner_.gameStatus() == GameState::Playing && !gratzWords.empty()) {
        const int pick = engine::LooksRandom::Range(0, static_cast<int>(gratzWords.size()));
        if (engine::GameObject* word = gratzWords[static_cast<size_t>(pick)].get()) word->SetActive(true);
    }
    fallSteps_ = 0;
    if (owner_.gameStatus() == GameState::Playing) AI::StartSearch(*this);
}

}  // namespace game
