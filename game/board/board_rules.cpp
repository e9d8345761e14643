// What the board hands the rules: the level start, the player's swaps and boosts, and the
// developer keys; and where it finds the pieces and cells the rules name.
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/board/board.h"
#include "game/board/board_player.h"
#include "game/board/item.h"
#include "game/board/square.h"

namespace game {

// Attached to the board's host (the level manager, in the game scene) when the first level
// starts: a component made in the middle of a frame has its first update in the next, so the
// deal's frame is not counted twice.
BoardPlayer& Board::Player() {
    auto* player = host_.gameObject().GetComponent<BoardPlayer>();
    if (player == nullptr) player = &host_.gameObject().AddComponent<BoardPlayer>();
    player->board = this;
    return *player;
}

void Board::StartRules(uint64_t seed) {
    RulesConfig config = owner_.LevelRulesConfig();
    config.refill = !refillDisabled;
    rules.SetRecording(true);
    std::string error;
    if (!rules.Start(level_, config, seed, &error)) {
        engine::Log::Error("Level {} can't be played: {}", level_.currentLevel, error);
        return;
    }
    for (auto& [id, ref] : pieces_) {
        if (Item* i = ref.get()) engine::Destroy(&i->gameObject());
    }
    pieces_.clear();
    swapsPlayed = 0;
    exchangePartner_ = 0;
    fallSteps_ = 0;
    // The deal is shown at once, before the entry slide moves the field in.
    BoardPlayer& player = Player();
    player.playback.Begin(0);
    player.Step();
    owner_.PiecesGenerated();
    DragBlocked = true;
}

bool Board::AtRest() const {
    const auto* player = host_.gameObject().GetComponent<BoardPlayer>();
    return player == nullptr || player->CaughtUp();
}

void Board::StopShowing() {
    rules.ClearEvents();
    if (auto* player = host_.gameObject().GetComponent<BoardPlayer>()) player->playback.Begin(rules.Time());
    DragBlocked = false;
}

void Board::Played() {
    fallSteps_ = 0;
    BoardPlayer& player = Player();
    player.Step();
    DragBlocked = !player.CaughtUp();
}

bool Board::PlaySwap(const RulesMove& move) {
    if (!AtRest() || owner_.gameStatus() != GameState::Playing) return false;
    const bool hand = rules.HandArmed();
    ++swapsPlayed;
    const bool stood = rules.Swap(move);
    if (stood && hand && !rules.HandArmed()) owner_.HandSpent();
    if (stood) owner_.ShowMoves(rules.Moves());
    Played();
    return stood;
}

bool Board::PlayBomb(int col, int row) {
    if (!AtRest() || !rules.UseBomb(col, row)) return false;
    Played();
    return true;
}

bool Board::PlayRandomColor(int col, int row) {
    if (!AtRest() || !rules.UseRandomColor(col, row)) return false;
    Played();
    return true;
}

void Board::PlayExtraLimit() {
    rules.AddExtraLimit();
    Player().Step();
}

void Board::PlayContinue(int extra) {
    rules.Continue(extra);
    Player().Step();
}

void Board::PlayReshuffle() {
    if (!AtRest()) return;
    rules.ReshuffleNow();
    Played();
}

void Board::PlayWinNow() {
    if (!AtRest()) return;
    rules.WinNow();
    Played();
}

void Board::PlaySetLimit(int limit) {
    rules.SetLimitNow(limit);
    Player().Step();
}

Item* Board::PieceById(int id) const {
    auto it = pieces_.find(id);
    return it == pieces_.end() ? nullptr : it->second.get();
}

Square* Board::SquareAt(int k) const {
    if (k < 0 || maxCols() <= 0) return nullptr;
    return GetSquare(k % maxCols(), k / maxCols(), false);
}

engine::Vec3 Board::CellWorld(int k) const {
    Square* s = SquareAt(k);
    return s != nullptr ? s->WorldPosition() : engine::Vec3{};
}

void Board::ShowRulesBoard() {
    Player().playback.BoardSetByHand();
    for (auto& [id, ref] : pieces_) {
        if (Item* i = ref.get()) {
            if (i->square != nullptr && i->square->item == i) i->square->item.reset();
            i->square = nullptr;
            engine::Destroy(&i->gameObject());
        }
    }
    pieces_.clear();
    for (int row = 0; row < maxRows(); ++row) {
        for (int col = 0; col < maxCols(); ++col) {
            Square* s = GetSquare(col, row, false);
            if (s == nullptr) continue;
            s->item.reset();
            const RulesPiece& p = rules.Piece(col, row);
            if (p.id == 0) continue;
            RulesEvent e;
            e.kind = RulesEventKind::Created;
            e.piece = p.id;
            e.cell = rules.Index(col, row);
            e.color = p.color;
            e.type = p.type;
            e.value = p.Has(kPieceBonus) ? 1 : 0;
            ShowCreated(e);
        }
    }
}

}  // namespace game
