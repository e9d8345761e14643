/*
 * Turns a seeded stream of numbers into player input for the headless platform. Before a frame,
 * BeforeFrame hands over the events that are due, applies pending clock moves, waits out any
 * pause, idle time or unfinished gesture, and then picks an action and plans it. Planning draws
 * the choices and describes the action whether or not it is applied; the apply flag decides only
 * whether events are scheduled or the clock is moved. A change to the number or order of draws
 * therefore changes what follows from the same seed.
 */
#include "game/playtest/soak_monkey.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "game/board/item.h"
#include "game/board/square.h"
#include "game/core/level_manager.h"
#include "game/map/map_level.h"

namespace game::soak {

namespace {

using engine::PlatformEvent;
using engine::Vec2;

// Random touches land inside this area and random drags start in it, though a drag may end
// outside.
constexpr Vec2 kCanvas{720, 1280};

struct Candidate {
    Square* from;
    Square* to;
    const char* direction;
};

// A piece that may be dragged or dragged onto: present, at rest, not in a cage.
Item* Movable(Square* s) {
    if (s == nullptr || s->type == SquareTypes::WIREBLOCK) return nullptr;
    Item* i = s->GetItem();
    if (i == nullptr || i->destroying || i->falling) return nullptr;
    return i;
}

// The colour a piece matches with; -1 for colour bombs and ingredients, which make no runs.
int RunColour(const Item* i) { return i == nullptr || i->COLOR >= kBombColor ? -1 : i->COLOR; }

// Gives the colour a cell would show after a and b trade pieces, without touching the board. A
// missing cell counts as -1, which ends a run.
int ColourAt(const LevelManager& lm, int col, int row, Square* a, Square* b) {
    Square* s = lm.GetSquare(col, row, false);
    if (s == nullptr || col < 0 || row < 0) return -1;
    // The two swapped cells read each other's piece.
    if (s == a) return RunColour(b->GetItem());
    if (s == b) return RunColour(a->GetItem());
    return RunColour(s->GetItem());
}

// Counts equal colours through the cell, first along the row and then along the column, on the
// board as it would be after the swap. With matching pieces two and one cells to the left and none
// to the right, run goes 1, 1, 3 and the swap makes a run.
bool MakesRun(const LevelManager& lm, Square* at, Square* a, Square* b) {
    const int colour = ColourAt(lm, at->col, at->row, a, b);
    // This return also keeps the loops below finite: cells off the board read as -1 too, so a
    // colour of -1 would go on matching past the edge.
    if (colour < 0) return false;
    for (auto [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
        int run = 1;
        for (int k = 1; ColourAt(lm, at->col + dc * k, at->row + dr * k, a, b) == colour; ++k) ++run;
        for (int k = 1; ColourAt(lm, at->col - dc * k, at->row - dr * k, a, b) == colour; ++k) ++run;
        if (run >= 3) return true;
    }
    return false;
}

// Tells whether a swap would stay rather than swap back. Both cells must hold a piece, which
// SwapCandidates makes sure of through Movable before it asks.
bool Stands(const LevelManager& lm, Square* a, Square* b) {
    const Item* x = a->GetItem();
    const Item* y = b->GetItem();
    const bool xi = x->currentType == ItemsTypes::INGREDIENT, yi = y->currentType == ItemsTypes::INGREDIENT;
    // A bomb paired with an ingredient is not accepted here and goes on to the run test.
    if ((x->currentType == ItemsTypes::BOMB && !yi) || (y->currentType == ItemsTypes::BOMB && !xi)) return true;
    if (x->currentType != ItemsTypes::NONE && y->currentType != ItemsTypes::NONE && !xi && !yi) return true;
    // Both ends are tested, since either of the two moved pieces may complete a run.
    return MakesRun(lm, a, a, b) || MakesRun(lm, b, a, b);
}

// Lists swaps row by row in a fixed order, so the same board and the same draw pick the same one.
// A neighbouring pair appears twice, once from each side with opposite directions.
// LevelManager::THIS must be set.
std::vector<Candidate> SwapCandidates(bool legalOnly) {
    std::vector<Candidate> out;
    LevelManager& lm = *LevelManager::THIS;
    for (int row = 0; row < lm.maxRows; ++row) {
        for (int col = 0; col < lm.maxCols; ++col) {
            Square* a = lm.GetSquare(col, row, false);
            if (Movable(a) == nullptr) continue;
            const struct {
                int dc, dr;
                const char* name;
            } dirs[] = {{1, 0, "RIGHT"}, {-1, 0, "LEFT"}, {0, 1, "DOWN"}, {0, -1, "UP"}};
            for (const auto& d : dirs) {
                if (col + d.dc < 0 || row + d.dr < 0) continue;
                Square* b = lm.GetSquare(col + d.dc, row + d.dr, false);
                if (Movable(b) == nullptr) continue;
                if (!legalOnly || Stands(lm, a, b)) out.push_back({a, b, d.name});
            }
        }
    }
    return out;
}

Vec2 ScreenOf(const Square& s) {
    engine::Camera* camera = engine::Camera::main();
    return camera != nullptr ? camera->WorldToScreenPoint(s.WorldPosition()) : Vec2{};
}

std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (engine::Transform* p = o.transform.parent(); p != nullptr; p = p->parent())
        path.insert(0, p->gameObject().name + "/");
    return path;
}

}  // namespace

const char* ActionName(ActionKind kind) {
    switch (kind) {
        case ActionKind::Swap: return "swap";
        case ActionKind::Touch: return "touch";
        case ActionKind::Drag: return "drag";
        case ActionKind::Button: return "button";
        case ActionKind::Back: return "back";
        case ActionKind::Pause: return "pause";
        case ActionKind::ClockJump: return "clock";
        case ActionKind::kCount: break;
    }
    return "?";
}

// The unsigned arithmetic wraps by design, and a seed of 0 still starts from a nonzero state. The
// counters have one slot per kind, so a kind's value is its index.
Monkey::Monkey(uint64_t seed, engine::HeadlessPlatform& platform)
    : state_(seed * 0x9E3779B97F4A7C15ull + 0xD1B54A32D192ED03ull), platform_(platform),
      countByKind_(static_cast<size_t>(ActionKind::kCount), 0) {}

uint64_t Monkey::Next() {
    // splitmix64: small, fast and the same on every machine.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Below(4) gives 0 to 3. For zero or less the result is 0 and nothing is drawn from the generator.
int Monkey::Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<uint64_t>(n)); }

// Keeps the top 53 bits, as many as a double holds exactly, so the result starts at 0 and stays
// below 1.
double Monkey::Unit() { return static_cast<double>(Next() >> 11) / static_cast<double>(1ull << 53); }

// Keeps timed_ ordered by frame, which BeforeFrame relies on when it looks only at the front. A
// new event goes behind those of the same frame: with 5, 8, 8 queued, another 8 goes last and a 6
// goes after the 5. A press and a release given the same frame thus stay in call order.
void Monkey::Schedule(int64_t frame, PlatformEvent event) {
    auto at = timed_.end();
    while (at != timed_.begin() && std::prev(at)->frame > frame) --at;
    timed_.insert(at, Timed{frame, std::move(event)});
}

void Monkey::Tap(int64_t frame, Vec2 at, int holdFrames) {
    Schedule(frame, {.kind = PlatformEvent::Kind::PointerDown, .position = at});
    Schedule(frame + holdFrames, {.kind = PlatformEvent::Kind::PointerUp, .position = at});
}

// With 4 steps from frame 100, the press is set for 100, the moves for 101 to 104 at quarters of
// the way, and the release for 105.
void Monkey::DragPath(int64_t frame, Vec2 from, Vec2 to, int steps) {
    Schedule(frame, {.kind = PlatformEvent::Kind::PointerDown, .position = from});
    for (int k = 1; k <= steps; ++k) {
        float t = static_cast<float>(k) / static_cast<float>(steps);
        Vec2 p{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        Schedule(frame + k, {.kind = PlatformEvent::Kind::PointerMove, .position = p});
    }
    Schedule(frame + steps + 1, {.kind = PlatformEvent::Kind::PointerUp, .position = to});
}

ActionKind Monkey::PickKind() {
    const LevelManager* lm = LevelManager::THIS;
    const bool playing = lm != nullptr && lm->gameStatus() == GameState::Playing;
    // Weights: swap, touch, drag, button, back, pause, clock. In play most actions are moves, so
    // levels get won and lost; elsewhere the buttons move the game along.
    static constexpr int kPlaying[] = {84, 4, 4, 3, 1, 2, 2};
    // Both tables are indexed by ActionKind, so a new or moved kind needs its weight at the same
    // place in each. The zero keeps swaps from being picked outside play.
    static constexpr int kElsewhere[] = {0, 8, 5, 74, 2, 4, 7};
    const int* w = playing ? kPlaying : kElsewhere;
    int total = 0;
    for (int k = 0; k < static_cast<int>(ActionKind::kCount); ++k) total += w[k];
    int pick = Below(total);
    // Walks the weights until the draw falls inside one. In play the total is 100; a draw of 90
    // leaves 6 after swap and 2 after touch, which is below 4, so it is a drag.
    for (int k = 0; k < static_cast<int>(ActionKind::kCount); ++k) {
        if (pick < w[k]) return static_cast<ActionKind>(k);
        pick -= w[k];
    }
    return ActionKind::Touch;
}

// Returns false when no swap can be planned now, and BeforeFrame then gives the attempt no number.
bool Monkey::PlanSwap(int64_t frame, Action& action, bool apply) {
    LevelManager* lm = LevelManager::THIS;
    if (lm == nullptr || lm->gameStatus() != GameState::Playing) return false;
    // A player waits for the pieces to come to rest before the next move (touches while they
    // fall are the touch and drag actions' part).
    if (LevelManager::DragBlocked || lm->board.BoardBusy()) return false;
    // Mostly a legal swap; now and then any neighbour, which swaps back.
    const bool legal = Below(10) < 9;
    std::vector<Candidate> candidates = SwapCandidates(legal);
    // A board without a legal swap still gets a move, chosen from all movable neighbours.
    if (candidates.empty()) candidates = SwapCandidates(false);
    const int pick = Below(static_cast<int>(candidates.size()));
    // The finger stops between 0.45 and 0.95 of the way to the neighbour: at 0.6, with cells 100
    // pixels apart, it travels 60. Reach and steps are drawn before the empty test, so a failed
    // plan uses them up too.
    const float reach = 0.45f + 0.5f * static_cast<float>(Unit());
    const int steps = 1 + Below(4);
    if (candidates.empty()) return false;
    const Candidate& c = candidates[static_cast<size_t>(pick)];
    action.col = c.from->col;
    action.row = c.from->row;
    action.direction = c.direction;
    action.what = fmt::format("swap ({}, {}) {}{}", c.from->col, c.from->row, c.direction, legal ? "" : " (any)");
    if (apply) {
        Vec2 from = ScreenOf(*c.from), to = ScreenOf(*c.to);
        DragPath(frame, from, {from.x + (to.x - from.x) * reach, from.y + (to.y - from.y) * reach}, steps);
    }
    return true;
}

bool Monkey::PlanButton(int64_t frame, Action& action, bool apply) {
    struct Target {
        engine::GameObject* object;
        bool world;  // a map node, tapped where the camera shows it
    };
    // Targets in forward are also in all. About half the picks come from forward when it has
    // entries, which raises their share without shutting out the other buttons.
    std::vector<Target> all, forward;
    engine::Engine::Get().ForEachObject([&](engine::GameObject& o) {
        if (!o.activeInHierarchy()) return;
        engine::Button* b = o.GetComponent<engine::Button>();
        MapLevel* node = o.GetComponent<MapLevel>();
        if (b != nullptr && b->enabled() && b->interactable) {
            all.push_back({&o, false});
            // Buttons that move the game on; picked more often so a soak reaches the levels.
            if (o.name.find("Play") != std::string::npos || o.name == "Close" || o.name == "Ok")
                forward.push_back({&o, false});
        } else if (node != nullptr && !node->IsLocked) {
            all.push_back({&o, true});
            forward.push_back({&o, true});
        }
    });
    // The draw stands first in the condition, so it happens even when forward is empty.
    const bool onward = Below(2) == 0 && !forward.empty();
    const std::vector<Target>& from = onward ? forward : all;
    const int pick = Below(static_cast<int>(from.size()));
    const int hold = 1 + Below(6);
    if (from.empty()) return false;
    const Target& t = from[static_cast<size_t>(pick)];
    action.what = (t.world ? "map node " : "button ") + PathOf(*t.object);
    // A real tap on the button's place: whatever is on top there takes it, as for a player.
    if (apply) {
        engine::Camera* camera = engine::Camera::main();
        // A button is located through its canvas and a map node through the camera. Without a
        // camera the node gets no tap, but the action still counts as started.
        if (!t.world) Tap(frame, engine::Canvas::CanvasPointOf(*t.object), hold);
        else if (camera != nullptr) Tap(frame, camera->WorldToScreenPoint(t.object->transform.position()), hold);
    }
    return true;
}

// The returned pointer refers to last_, which a later call overwrites, so a caller that keeps the
// action has to copy it.
const Action* Monkey::BeforeFrame(int64_t frame, const SkipFn& skip) {
    // Due events go out before the pause test below, because the Resume that ends a pause is one
    // of them. Events planned later in this call wait for the next one: a press set for frame 100
    // by an action started at 100 is queued at 101.
    while (!timed_.empty() && timed_.front().frame <= frame) {
        platform_.Queue(timed_.front().event);
        timed_.pop_front();
    }
    while (!awayJumps_.empty() && awayJumps_.front().first <= frame) {
        clockOffset_ += awayJumps_.front().second;
        awayJumps_.pop_front();
    }
    if (pausedUntil_ >= 0) {
        if (frame < pausedUntil_) return nullptr;
        pausedUntil_ = -1;
    }
    // While events are still waiting nothing new starts, so the gestures of two actions don't mix.
    // The idle time is drawn before planning, so a failed plan waits as well: usually 0 to 29
    // frames, and one time in eight 30 to 269.
    if (frame < idleUntil_ || !timed_.empty()) return nullptr;
    // A short breath between actions, sometimes a long look at the screen.
    idleUntil_ = frame + (Below(8) == 0 ? 30 + Below(240) : Below(30));

    last_ = Action{};
    last_.index = nextIndex_;
    last_.frame = frame;
    last_.kind = PickKind();
    // skip is asked with the number the action will have if it starts. An attempt that fails to
    // start leaves that number for the next one.
    const bool apply = !skip || !skip(last_.index);
    last_.skipped = !apply;
    bool started = true;
    switch (last_.kind) {
        case ActionKind::Swap: started = PlanSwap(frame, last_, apply); break;
        case ActionKind::Touch: {
            // Braces evaluate their parts from left to right, so x is drawn before y with any
            // compiler. The drag below relies on the same rule.
            Vec2 at{static_cast<float>(Unit()) * kCanvas.x, static_cast<float>(Unit()) * kCanvas.y};
            int hold = 1 + Below(20);
            last_.what = fmt::format("touch ({:.0f}, {:.0f}) for {} frames", at.x, at.y, hold);
            if (apply) Tap(frame, at, hold);
            break;
        }
        case ActionKind::Drag: {
            Vec2 from{static_cast<float>(Unit()) * kCanvas.x, static_cast<float>(Unit()) * kCanvas.y};
            // The end lies up to 300 pixels from the start on either axis.
            Vec2 to{from.x + static_cast<float>(Unit() - 0.5) * 600, from.y + static_cast<float>(Unit() - 0.5) * 600};
            int steps = 1 + Below(12);
            last_.what = fmt::format("drag ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", from.x, from.y, to.x, to.y);
            if (apply) DragPath(frame, from, to, steps);
            break;
        }
        case ActionKind::Button: started = PlanButton(frame, last_, apply); break;
        case ActionKind::Back: {
            int hold = 1 + Below(4);
            last_.what = "back key";
            if (apply) {
                Schedule(frame, {.kind = PlatformEvent::Kind::KeyDown, .key = "Escape"});
                Schedule(frame + hold, {.kind = PlatformEvent::Kind::KeyUp, .key = "Escape"});
            }
            break;
        }
        case ActionKind::Pause: {
            int away = 1 + (Below(4) == 0 ? Below(600) : Below(60));
            // Half the time the player stays away for a while: the clock moves on during the pause.
            const double awaySeconds = Below(2) == 0 ? 600 + Unit() * 2 * 86400 : 0;
            last_.what = awaySeconds > 0 ? fmt::format("pause for {} frames, away {:.0f} s", away, awaySeconds)
                                         : fmt::format("pause for {} frames", away);
            if (apply) {
                if (awaySeconds > 0) awayJumps_.emplace_back(frame + 1, awaySeconds);
                Schedule(frame, {.kind = PlatformEvent::Kind::Pause});
                Schedule(frame + away, {.kind = PlatformEvent::Kind::Resume});
                // For a pause at frame 100 with 20 frames away, Resume is set for 120 and the hold
                // ends at 121, so no action starts in the frame that resumes.
                pausedUntil_ = frame + away + 1;
            }
            break;
        }
        case ActionKind::ClockJump: {
            // Forward by minutes to two days, or by up to half an hour either way (the player set
            // the clock back). Time set back lengthens the life countdown by as much, so longer
            // jumps back would leave the monkey without lives for most of a run.
            double seconds = 60 + Unit() * 2 * 86400;
            // One time in three this replaces the long jump drawn above, whose draw is used up
            // either way.
            if (Below(3) == 0) seconds = (Below(2) == 0 ? -1 : 1) * (1 + Unit() * 1800);
            last_.what = fmt::format("wall clock {:+.0f} s", seconds);
            if (apply) clockOffset_ += seconds;
            break;
        }
        case ActionKind::kCount: break;
    }
    if (!started) return nullptr;
    ++nextIndex_;
    ++countByKind_[static_cast<size_t>(last_.kind)];
    return &last_;
}

}  // namespace game::soak
