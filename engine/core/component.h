#pragma once
// Behaviour attached to a GameObject. The engine calls the lifecycle functions in the frame
// order documented in engine/core/engine.h.
#include <memory>

#include "engine/core/ref.h"
#include "engine/core/type_key.h"
#include "engine/routine/routine.h"

namespace engine {

class GameObject;
class Transform;

class Component {
public:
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
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner_ = nullptr;
    TypeKey type_ = nullptr;
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
