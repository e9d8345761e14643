#pragma once
// Pointer, touch and key state of the current frame. Positions are logical canvas pixels
// (720 x 1280, origin top-left, y down). The mouse and the first finger both drive the
// pointer, so the game reads one pointer on desktop and on a phone.
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/platform.h"

namespace engine {

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    PointerPhase phase = PointerPhase::Began;
};

class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && pointerDown_; }
    static bool GetMouseButton(int button = 0) { return button == 0 && pointerHeld_; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && pointerUp_; }
    static Vec2 mousePosition() { return pointer_; }
    static float mouseScrollDelta() { return wheel_; }
    static int touchCount() { return static_cast<int>(touches_.size()); }
    static const Touch& GetTouch(int index) { return touches_[static_cast<size_t>(index)]; }

    static bool GetKeyDown(const std::string& key) { return keysDown_.count(key) > 0; }
    static bool GetKey(const std::string& key) { return keysHeld_.count(key) > 0; }
    static bool GetKeyUp(const std::string& key) { return keysUp_.count(key) > 0; }

    // Applies this frame's events. Events that would undo one already applied this frame
    // (a press and its release) stay queued for the next frame, so no tap is lost.
    static void BeginFrame(std::vector<PlatformEvent>& pending);
    // No pointer, touch or key down, held or released, and no wheel: the next frame without
    // events reads the same input.
    static bool Quiet() {
        return !pointerDown_ && !pointerHeld_ && !pointerUp_ && wheel_ == 0 && touches_.empty() && keysDown_.empty() &&
               keysHeld_.empty() && keysUp_.empty();
    }
    static void Reset();

private:
    static inline Vec2 pointer_;
    static inline bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
    static inline float wheel_ = 0;
    static inline std::vector<Touch> touches_;
    static inline std::set<std::string> keysDown_, keysHeld_, keysUp_;
};

}  // namespace engine
