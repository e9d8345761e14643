#include "game/board/board_player.h"

#include <algorithm>
#include <cmath>

#include "engine/time/time.h"
#include "game/board/board.h"

namespace game {

namespace {
// The rules' clock runs in frames of 1/60 s; times closer than this are the same frame.
constexpr double kSameTime = 1e-6;
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

void BoardPlayer::Begin(double time) {
    shown = time;
    next_ = 0;
    restSince_ = time;
    showing_ = true;
}

bool BoardPlayer::CaughtUp() const {
    if (board == nullptr) return true;
    return next_ >= board->rules.Events().size() && shown + kSameTime >= board->rules.Time();
}

void BoardPlayer::ShowDue() {
    RulesCore& rules = board->rules;
    // Showing an event may make the rules act again (nothing does today), so the list is
    // read by index.
    while (next_ < rules.Events().size() && rules.Events()[next_].time <= shown + kSameTime) {
        const RulesEvent e = rules.Events()[next_++];
        board->ShowEvent(e);
    }
    if (next_ >= rules.Events().size()) {
        rules.ClearEvents();
        next_ = 0;
    }
}

void BoardPlayer::Step() {
    if (board == nullptr) return;
    ShowDue();
    if (showing_ && CaughtUp()) {
        showing_ = false;
        restSince_ = board->rules.Time();
        board->ShowRest();
    }
    KeepUp();
    // An action played from here (the idle clock, a reshuffle) is shown as the next one.
    if (!CaughtUp()) showing_ = true;
    Board::DragBlocked = !CaughtUp();
}

void BoardPlayer::KeepUp() {
    RulesCore& rules = board->rules;
    if (!CaughtUp() || board->owner().gameStatus() != GameState::Playing || rules.State() != RulesState::Playing)
        return;
    const double behind = shown - rules.Time();
    if (behind >= kFrame - kSameTime) {
        rules.IdleFrames(static_cast<int>(std::floor((behind + kSameTime) / kFrame)));
        ShowDue();
    }
    if (CaughtUp() && rules.State() == RulesState::Playing && !rules.FindHint() &&
        rules.Time() + kSameTime >= restSince_ + RulesCore::kReshuffleAfter) {
        rules.ReshuffleNow();
        ShowDue();
    }
}

void BoardPlayer::Update() {
    if (board == nullptr) return;
    shown += engine::Time::deltaTime();
    Step();
}

int BoardPlayer::QuietFrames(int frames, float dt, float) const {
    if (board == nullptr || dt <= 0) return frames;
    const RulesCore& rules = board->rules;
    double until = 0;
    if (CaughtUp()) {
        // At rest the rules' clock moves with the frames: quiet until something falls due, and
        // never while a board without a move waits for its reshuffle.
        if (board->owner().gameStatus() != GameState::Playing) return frames;
        until = rules.NextDue();
        if (rules.State() == RulesState::Playing && !rules.FindHint())
            until = std::min(until, restSince_ + RulesCore::kReshuffleAfter);
    } else {
        until = rules.Time();
        if (next_ < rules.Events().size()) until = std::min(until, rules.Events()[next_].time);
    }
    // Frames whose end stays short of the next thing due.
    const double room = until - shown - kSameTime;
    if (room <= 0) return 0;
    if (room > static_cast<double>(frames) * static_cast<double>(dt)) return frames;
    const int quiet = static_cast<int>(std::floor(room / static_cast<double>(dt)));
    return std::clamp(quiet - 1, 0, frames);
}

void BoardPlayer::SkipFrames(int frames, float dt, float) {
    const bool rested = CaughtUp();
    shown += static_cast<double>(frames) * static_cast<double>(dt);
    // As the frames would have: the rules' clock kept up while at rest in play (nothing falls
    // due in these frames, QuietFrames saw to it).
    if (rested && board != nullptr) KeepUp();
}

}  // namespace game
