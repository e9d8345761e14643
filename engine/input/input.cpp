/*
 * Turns the platform's queued events into one frame's pointer, touch, key and wheel state.
 * BeginFrame first clears what lasts a single frame, then applies events in order until one would
 * hide another from the game, and leaves the rest in the caller's queue. It has to run once per
 * frame, before the state is read. Held keys and the held pointer carry over between frames.
 */
#include "engine/input/input.h"

#include <algorithm>

namespace engine {

void Input::Reset() {
    pointer_ = {};
    pointerDown_ = pointerHeld_ = pointerUp_ = false;
    wheel_ = 0;
    touches_.clear();
    keysDown_.clear();
    keysHeld_.clear();
    keysUp_.clear();
}

void Input::BeginFrame(std::vector<PlatformEvent>& pending) {
    pointerDown_ = pointerUp_ = false;
    wheel_ = 0;
    // Only the per-frame key sets are cleared; keysHeld_ lasts until the key's release arrives.
    keysDown_.clear();
    keysUp_.clear();
    // Finished touches leave; the rest are stationary until an event moves them.
    std::erase_if(touches_,
                  [](const Touch& t) { return t.phase == PointerPhase::Ended || t.phase == PointerPhase::Cancelled; });
    for (Touch& t : touches_) {
        t.phase = PointerPhase::Stationary;
        t.deltaPosition = {};
    }

    size_t used = 0;
    bool moved = false;
    for (; used < pending.size(); ++used) {
        const PlatformEvent& e = pending[used];
        using K = PlatformEvent::Kind;
        bool pointerLike = e.kind == K::PointerDown || e.kind == K::PointerUp || e.kind == K::TouchDown ||
                           e.kind == K::TouchUp;
        bool move = e.kind == K::PointerMove || e.kind == K::TouchMove;
        // Stopping, rather than skipping the event, keeps the queue in order. Down, move, move, up
        // in one batch takes three frames: the press, both moves together, then the release.
        if (pointerLike && (pointerDown_ || pointerUp_)) break;  // second press/release waits a frame
        // A whole drag can arrive in one long frame. The press and the release are read where
        // they happened and the drag between them, each in a frame of its own, or the swap is lost.
        if (move && (pointerDown_ || pointerUp_)) break;
        if (pointerLike && moved) break;
        moved = moved || move;
        // A key's press and release never share a frame, while events of different keys can.
        if ((e.kind == K::KeyDown && keysUp_.count(e.key)) || (e.kind == K::KeyUp && keysDown_.count(e.key))) break;
        switch (e.kind) {
            case K::PointerDown:
            case K::TouchDown:
                pointer_ = e.position;
                pointerDown_ = pointerHeld_ = true;
                if (e.kind == K::TouchDown) touches_.push_back({e.id, e.position, {}, PointerPhase::Began});
                break;
            case K::PointerMove:
            case K::TouchMove:
                pointer_ = e.position;
                for (Touch& t : touches_) {
                    if (t.fingerId == e.id && e.kind == K::TouchMove) {
                        // Several moves in one frame add up: from x 10 to 14 and then 20 gives a
                        // delta of 10.
                        t.deltaPosition = t.deltaPosition + (e.position - t.position);
                        t.position = e.position;
                        if (t.phase != PointerPhase::Began) t.phase = PointerPhase::Moved;
                    }
                }
                break;
            case K::PointerUp:
            case K::TouchUp:
                pointer_ = e.position;
                pointerUp_ = true;
                pointerHeld_ = false;
                for (Touch& t : touches_) {
                    if (t.fingerId == e.id && e.kind == K::TouchUp) {
                        t.position = e.position;
                        // The ended touch stays listed for this frame, so the game can see it; the
                        // next BeginFrame removes it.
                        t.phase = PointerPhase::Ended;
                    }
                }
                break;
            case K::KeyDown:
                // A repeated KeyDown for a key already held is not a new press.
                if (!keysHeld_.count(e.key)) keysDown_.insert(e.key);
                keysHeld_.insert(e.key);
                break;
            case K::KeyUp:
                keysUp_.insert(e.key);
                keysHeld_.erase(e.key);
                break;
            case K::Wheel: wheel_ += e.wheel; break;
            // Other kinds, such as Pause or Quit, change nothing here but are still taken off the
            // queue.
            default: break;
        }
    }
    // Erased only after the loop, because e refers into pending.
    pending.erase(pending.begin(), pending.begin() + static_cast<long>(used));
}

}  // namespace engine
