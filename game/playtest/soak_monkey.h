#pragma once
// The soak's monkey: a player with no plan. Before each frame it may start an action (a legal
// swap, a random touch or drag, a tap on an active button, the back key, a pause and resume,
// a jump of the wall clock) and feeds its events to the headless platform over the next frames.
//
// Its choices come from its own generator, seeded from the soak seed, so the game's random
// source draws exactly what it would draw without a monkey. Actions are numbered in the order
// they start; a skipped action still draws its choices, so the numbering and every later draw
// stay the same when a replay leaves actions out (that is how a failing run is shrunk).
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/null/headless_platform.h"

namespace game::soak {

enum class ActionKind { Swap, Touch, Drag, Button, Back, Pause, ClockJump, kCount };
const char* ActionName(ActionKind kind);

struct Action {
    int64_t index = 0;
    int64_t frame = 0;
    ActionKind kind = ActionKind::Touch;
    std::string what;  // "swap (3, 4) RIGHT", "button CanvasGlobal/MenuPlay/Play", ...
    bool skipped = false;
    // Swaps only: the cell and direction, for the scenario file.
    int col = -1, row = -1;
    std::string direction;
};

class Monkey {
public:
    using SkipFn = std::function<bool(int64_t actionIndex)>;
    Monkey(uint64_t seed, engine::HeadlessPlatform& platform);

    // Before frame `frame`: delivers the events that are due and maybe starts an action.
    // Returns the action started, if any (also when skipped).
    const Action* BeforeFrame(int64_t frame, const SkipFn& skip);
    // The wall-clock offset the clock jumps have built up, in seconds.
    double clockOffset() const { return clockOffset_; }
    // True while the monkey holds the app paused.
    bool holdingPause() const { return pausedUntil_ >= 0; }
    int64_t actionsStarted() const { return nextIndex_; }
    const std::vector<int64_t>& countByKind() const { return countByKind_; }

private:
    struct Timed {
        int64_t frame;
        engine::PlatformEvent event;
    };
    uint64_t Next();
    int Below(int n);
    double Unit();
    ActionKind PickKind();
    void Schedule(int64_t frame, engine::PlatformEvent event);
    void Tap(int64_t frame, engine::Vec2 at, int holdFrames);
    void DragPath(int64_t frame, engine::Vec2 from, engine::Vec2 to, int steps);
    bool PlanSwap(int64_t frame, Action& action, bool apply);
    bool PlanButton(int64_t frame, Action& action, bool apply);

    uint64_t state_;
    engine::HeadlessPlatform& platform_;
    std::deque<Timed> timed_;
    std::deque<std::pair<int64_t, double>> awayJumps_;  // clock moves during a pause, after it began
    int64_t idleUntil_ = 0;
    int64_t pausedUntil_ = -1;
    int64_t nextIndex_ = 0;
    double clockOffset_ = 0;
    std::vector<int64_t> countByKind_;
    Action last_;
};

}  // namespace game::soak
