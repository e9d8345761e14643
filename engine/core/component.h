#pragma once
// Behaviour attached to a GameObject. The engine calls the lifecycle functions in the frame
// order documented in engine/core/engine.h.
#include <cstdint>
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/type_key.h"
#include "engine/routine/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component {
public:
    // Bits of the per-frame calls whose empty default ran (the engine's phase lists).
    static constexpr unsigned char kEmptyUpdate = 1, kEmptyFixedUpdate = 2, kEmptyLateUpdate = 4;

    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Switching a component off stops its Update calls (not its routines) and calls OnDisable.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    TypeKey typeKey() const { return type_; }

    template <typename T = Component>
    Ref<T> Self() {
        return Ref<T>(static_cast<T*>(this), life_);
    }

    // Starts a timed routine owned by this component: it runs at once up to its first wait
    // and stops for good when this component's object is destroyed or switched off.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    template <typename T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The empty defaults remember that they ran, so the fast-forward knows this component
    // does nothing per frame (Engine::SetFastForward).
    virtual void Update() { emptyCalls_ |= kEmptyUpdate; }
    virtual void FixedUpdate() { emptyCalls_ |= kEmptyFixedUpdate; }
    virtual void LateUpdate() { emptyCalls_ |= kEmptyLateUpdate; }
    // Fast-forward: how many of the next `frames` frames of `dt` scaled and `unscaledDt`
    // unscaled seconds may go by without this component's per-frame calls, with the same
    // outcome as calling them; SkipFrames then catches up on exactly that many. The default
    // holds no frame back for a component whose per-frame calls are all the empty defaults
    // or that passes the quiet check registered for its type (Engine::SetQuietCheck), and
    // every frame otherwise.
    virtual int QuietFrames(int frames, float dt, float unscaledDt) const;
    virtual void SkipFrames(int /*frames*/, float /*dt*/, float /*unscaledDt*/) {}
    // For a component whose Update has nothing to do until something starts it again (an
    // animation that ended): off, the engine stops calling Update; on, Update is called again,
    // from this frame's pass if a walk over every component would still reach it.
    void SetNeedsUpdate(bool needs);
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    TypeKey type_ = nullptr;
    // The quiet check of the type, looked up once per set of registered checks: the
    // fast-forward asks every listed component several times a second.
    mutable const void* quietCheck_ = nullptr;
    mutable uint32_t quietChecksSeen_ = 0;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;
    unsigned char emptyCalls_ = 0;
    // The engine's per-phase lists: which hold this component, and which drop it after the
    // running pass; the creation number keeps the lists in creation order.
    unsigned char listed_ = 0;
    unsigned char dropPending_ = 0;
    uint64_t seq_ = 0;
};

}  // namespace engine
