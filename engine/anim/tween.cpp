/*
 * Runs timed values: Start stores a tween and returns a handle to its shared state, and Update
 * advances the live tweens, passes eased progress to apply and calls onComplete after the last
 * loop. Tweens started during Update wait in added_ until the walk is over, so the list does not
 * grow under it. A kill only sets a flag that Update acts on later. QuietFrames and SkipFrames
 * replace several Updates by one jump while the tweens merely move values. The object shortcuts at
 * the end read their start value when called and go through StartOverwriting.
 */
#include "engine/anim/tween.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/widgets.h"

namespace engine {

TweenHandle TweenSystem::Start(Ref<GameObject> target, TweenSettings settings, std::function<void(float)> apply) {
    Tween t;
    // Noted before the ref is moved: later, an empty ref alone could not tell a lost target from a
    // tween that never had one.
    t.bound = static_cast<bool>(target);
    t.target = std::move(target);
    t.settings = std::move(settings);
    t.apply = std::move(apply);
    // The tween owns the state and the handle only watches it, so a handle to an erased tween
    // simply reads as not running.
    t.state = std::make_shared<TweenState>();
    TweenHandle handle(t.state);
    (updating_ ? added_ : tweens_).push_back(std::move(t));
    return handle;
}

TweenHandle TweenSystem::StartOverwriting(Ref<GameObject> target, TweenSettings settings,
                                          std::function<void(float)> apply) {
    // Start appends to the list chosen by updating_, so the new tween is the last one of that same
    // list.
    TweenHandle handle = Start(std::move(target), std::move(settings), std::move(apply));
    (updating_ ? added_ : tweens_).back().overwrites = true;
    return handle;
}

int TweenSystem::QuietFrames(int frames, float scaledDelta, float unscaledDelta) const {
    if (!added_.empty()) return 0;
    for (const Tween& t : tweens_) {
        if (t.state->killed || t.state->done) continue;
        // An apply that may do more than set a value needs each of its frames, and a lost target
        // needs a real Update to end the tween.
        if (!t.overwrites || (t.bound && (!t.target || t.target->IsPendingDestroy()))) return 0;
        const float dt = t.settings.unscaledTime ? unscaledDelta : scaledDelta;
        const float duration = t.settings.duration > 0 ? t.settings.duration : 0;
        float elapsed = t.elapsed;
        for (int k = 0; k < frames; ++k) {
            elapsed += dt;
            const float local = elapsed - t.settings.delay;
            if (local < 0) continue;
            if (duration <= 0 || local / duration >= 1) {
                // Frame k would end a loop, so only the k frames before it are quiet. With
                // duration 0.3 and dt 0.125 the third frame reaches 0.375, which leaves 2. The
                // lowered count also bounds the search for the remaining tweens.
                frames = k;
                break;
            }
        }
        if (frames == 0) return 0;
    }
    return frames;
}

void TweenSystem::SkipFrames(int frames, float scaledDelta, float unscaledDelta) {
    for (Tween& t : tweens_) {
        if (t.state->killed || t.state->done) continue;
        const float dt = t.settings.unscaledTime ? unscaledDelta : scaledDelta;
        // Repeated addition gives the same rounding as that many Updates.
        for (int k = 0; k < frames; ++k) t.elapsed += dt;
        const float local = t.elapsed - t.settings.delay;
        if (local < 0) continue;
        const bool backwards = t.settings.pingPong && (t.loopsDone % 2 == 1);
        // For a count above zero from QuietFrames, a tween without duration is still in its delay
        // and has left the loop body above, so this never divides by zero.
        const float raw = local / t.settings.duration;
        if (t.apply) t.apply(Evaluate(t.settings.ease, backwards ? 1 - raw : raw));
    }
}

void TweenSystem::Update(float scaledDelta, float unscaledDelta) {
    updating_ = true;
    for (size_t i = 0; i < tweens_.size(); ++i) {
        Tween& t = tweens_[i];
        if (t.state->killed || t.state->done) continue;
        // Must come before apply: the shortcuts' lambdas hold raw pointers into the target.
        if (t.bound && (!t.target || t.target->IsPendingDestroy())) {
            t.state->killed = true;
            continue;
        }
        float dt = t.settings.unscaledTime ? unscaledDelta : scaledDelta;
        t.elapsed += dt;
        float local = t.elapsed - t.settings.delay;
        // Nothing is applied during the delay, so the object keeps whatever value it has until
        // then.
        if (local < 0) continue;
        float duration = t.settings.duration > 0 ? t.settings.duration : 0;
        float raw = duration > 0 ? local / duration : 1;
        bool finishedLoop = raw >= 1;
        // Clamped so that the last apply lands on the end value however long the frame was.
        if (finishedLoop) raw = 1;
        // Odd passes run the same curve in reverse, so two ping-pong loops finish at the start
        // value.
        bool backwards = t.settings.pingPong && (t.loopsDone % 2 == 1);
        float eased = Evaluate(t.settings.ease, backwards ? 1 - raw : raw);
        if (t.apply) t.apply(eased);
        if (!finishedLoop) continue;
        t.loopsDone += 1;
        if (t.settings.loops < 0 || t.loopsDone < t.settings.loops) {
            // Carries the overshoot into the next loop without waiting for the delay again: delay
            // 0.5, duration 1 and elapsed 1.6 leave 0.6, which is 0.1 into the loop.
            t.elapsed = t.settings.delay + (local - duration);
            continue;
        }
        // Set before the callback, so a handle read inside it no longer reports the tween as
        // running.
        t.state->done = true;
        if (t.settings.onComplete) {
            auto done = std::move(t.settings.onComplete);
            done();  // may start tweens: they go to added_
        }
    }
    updating_ = false;
    std::erase_if(tweens_, [](const Tween& t) { return t.state->done || t.state->killed; });
    // Tweens started during this Update get their first time step in the next one.
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

// Marks without erasing, so a callback may call it while Update walks the list. Waiting tweens are
// marked too.
void TweenSystem::KillAll(const GameObject* target) {
    for (auto& t : tweens_) {
        if (t.target.get() == target) t.state->killed = true;
    }
    for (auto& t : added_) {
        if (t.target.get() == target) t.state->killed = true;
    }
}

void TweenSystem::Clear() {
    for (auto& t : tweens_) t.state->killed = true;
    tweens_.clear();
    added_.clear();
}

TweenHandle TweenMove(GameObject& object, Vec3 to, TweenSettings settings) {
    // Read now, not when the delay is over: a delayed move starts from where the object was at
    // this call.
    Vec3 from = object.transform.position();
    GameObject* o = &object;
    return Engine::Get().Tweens().StartOverwriting(object.ref(), std::move(settings), [o, from, to](float t) {
        o->transform.SetPosition(Vec3::Lerp(from, to, t));
    });
}

TweenHandle TweenMoveLocal(GameObject& object, Vec3 to, TweenSettings settings) {
    Vec3 from = object.transform.localPosition;
    GameObject* o = &object;
    return Engine::Get().Tweens().StartOverwriting(object.ref(), std::move(settings), [o, from, to](float t) {
        o->transform.localPosition = Vec3::Lerp(from, to, t);
    });
}

TweenHandle TweenScale(GameObject& object, Vec3 to, TweenSettings settings) {
    Vec3 from = object.transform.localScale;
    GameObject* o = &object;
    return Engine::Get().Tweens().StartOverwriting(object.ref(), std::move(settings), [o, from, to](float t) {
        o->transform.localScale = Vec3::Lerp(from, to, t);
    });
}

TweenHandle TweenRotate(GameObject& object, float toDegrees, TweenSettings settings) {
    float from = object.transform.localRotation;
    GameObject* o = &object;
    return Engine::Get().Tweens().StartOverwriting(object.ref(), std::move(settings), [o, from, toDegrees](float t) {
        // Degrees are blended as plain numbers, without seeking the shorter way: 350 to 10 turns
        // back through 180.
        o->transform.localRotation = Lerp(from, toDegrees, t);
    });
}

TweenHandle TweenColor(GameObject& object, Color to, TweenSettings settings) {
    Color* target = nullptr;
    if (auto* r = object.GetComponent<SpriteRenderer>()) target = &r->color;
    else if (auto* i = object.GetComponent<Image>()) target = &i->color;
    else if (auto* x = object.GetComponent<Text>()) target = &x->color;
    // With nothing to colour no tween starts, so onComplete will not run and the handle is empty.
    if (!target) return {};
    Color from = *target;
    return Engine::Get().Tweens().StartOverwriting(object.ref(), std::move(settings),
                                                   [target, from, to](float t) { *target = Color::Lerp(from, to, t); });
}

TweenHandle TweenValue(GameObject* bound, float from, float to, TweenSettings settings,
                       std::function<void(float)> onValue) {
    Ref<GameObject> ref = bound ? bound->ref() : Ref<GameObject>();
    // Uses Start because onValue may do anything with the value; while such a tween lives,
    // QuietFrames returns 0.
    return Engine::Get().Tweens().Start(
        ref, std::move(settings), [from, to, onValue = std::move(onValue)](float t) { onValue(Lerp(from, to, t)); });
}

}  // namespace engine
