#pragma once
// Tweens: a value driven from one end to the other over a duration, with easing and a
// completion callback. A tween bound to an object ends silently when the object goes.
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/easing.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine {

class GameObject;

struct TweenState {
    bool done = false;
    bool killed = false;
};

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> s) : state_(std::move(s)) {}
    bool Running() const {
        auto s = state_.lock();
        return s && !s->done && !s->killed;
    }
    // Stops the tween where it is; its completion callback does not run.
    void Kill() {
        if (auto s = state_.lock()) s->killed = true;
    }

private:
    std::weak_ptr<TweenState> state_;
};

struct TweenSettings {
    float duration = 0.3f;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    bool unscaledTime = false;
    int loops = 1;          // -1 forever
    bool pingPong = false;  // with loops, go back and forth
    std::function<void()> onComplete;
};

class TweenSystem {
public:
    // Drives apply(t) with t eased from 0 to 1. Bound to target when given.
    TweenHandle Start(Ref<GameObject> target, TweenSettings settings, std::function<void(float)> apply);
    // Like Start, for an apply that only sets what it drives from t (a position, a colour):
    // the fast-forward may then jump frames and apply the last t once.
    TweenHandle StartOverwriting(Ref<GameObject> target, TweenSettings settings, std::function<void(float)> apply);
    void Update(float scaledDelta, float unscaledDelta);
    void KillAll(const GameObject* target);
    void Clear();
    size_t Count() const { return tweens_.size(); }
    // Fast-forward: how many of the next frames every tween only moves along in (none ends a
    // loop, each overwrites what it drives); SkipFrames advances them by that many.
    int QuietFrames(int frames, float scaledDelta, float unscaledDelta) const;
    void SkipFrames(int frames, float scaledDelta, float unscaledDelta);

private:
    struct Tween {
        Ref<GameObject> target;
        bool bound = false;
        bool overwrites = false;
        TweenSettings settings;
        std::function<void(float)> apply;
        float elapsed = 0;
        int loopsDone = 0;
        std::shared_ptr<TweenState> state;
    };
    std::vector<Tween> tweens_;
    std::vector<Tween> added_;
    bool updating_ = false;
};

// Shortcuts on an object's transform (world position unless stated).
TweenHandle TweenMove(GameObject& object, Vec3 to, TweenSettings settings);
TweenHandle TweenMoveLocal(GameObject& object, Vec3 to, TweenSettings settings);
TweenHandle TweenScale(GameObject& object, Vec3 to, TweenSettings settings);
TweenHandle TweenRotate(GameObject& object, float toDegrees, TweenSettings settings);
// Colour of the object's sprite renderer, image or text, whichever it has.
TweenHandle TweenColor(GameObject& object, Color to, TweenSettings settings);
TweenHandle TweenValue(GameObject* bound, float from, float to, TweenSettings settings,
                       std::function<void(float)> onValue);

}  // namespace engine
