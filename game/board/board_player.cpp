#include "game/board/board_player.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"
#include "game/board/board.h"

namespace game {

bool BoardPlayer::CaughtUp() const { return board == nullptr || playback.CaughtUp(board->rules); }

bool BoardPlayer::InPlay() const { return board->owner().gameStatus() == GameState::Playing; }

void BoardPlayer::Advance(double seconds) {
    if (board == nullptr) return;
    const bool rested = playback.Advance(board->rules, seconds, InPlay(),
                                         [this](const RulesEvent& e) { board->ShowEvent(e); });
    if (rested) board->ShowRest();
    Board::DragBlocked = !CaughtUp();
}

void BoardPlayer::Update() { Advance(engine::Time::deltaTime()); }

int BoardPlayer::QuietFrames(int frames, float dt, float) const {
    if (board == nullptr || dt <= 0) return frames;
    const double room = playback.QuietSeconds(board->rules, InPlay());
    if (room > static_cast<double>(frames) * static_cast<double>(dt)) return frames;
    // Whole frames whose end stays short of what falls due.
    const int quiet = static_cast<int>(std::floor(room / static_cast<double>(dt)));
    return std::clamp(quiet - 1, 0, frames);
}

void BoardPlayer::SkipFrames(int frames, float dt, float) {
    // Nothing falls due in these frames (QuietFrames saw to it): the clocks move on as the
    // frames would have moved them.
    Advance(static_cast<double>(frames) * static_cast<double>(dt));
}

}  // namespace game
