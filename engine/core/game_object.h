#pragma once
// A named object in a scene: a transform, a tag, an active flag and components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/core/type_key.h"

namespace engine {

class Scene;

class GameObject {
public:
    explicit GameObject(std::string objectName);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    Transform transform{this};

    const std::string& tag() const { return tag_; }
    // Tags go through the engine, which keeps an index of them: the board asks for its
    // pieces by tag several times a frame in a scene of thousands of objects.
    void SetTag(std::string tag);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Switching an object on wakes and enables its components (and its children's);
    // switching it off disables them and ends the routines they own.
    void SetActive(bool active);
    bool IsPendingDestroy() const { return pendingDestroy_; }

    Ref<GameObject> ref() { return Ref<GameObject>(this, life_); }
    Scene* scene() const { return scene_; }

    template <typename T, typename... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), TypeKeyOf<T>());
        return result;
    }
    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components_) {
            if (c->type_ == TypeKeyOf<T>() && !c->destroyed_) return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform.children()) {
            if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
        }
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_) {
            if (c->type_ == TypeKeyOf<T>() && !c->destroyed_) out.push_back(static_cast<T*>(c.get()));
        }
        for (Transform* child : transform.children())
            child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Creates an empty object in the active scene (under parent when given).
    static GameObject& Create(std::string objectName, GameObject* parent = nullptr);
    // First active object named so, or reached by a path from such an object
    // ("CanvasGlobal/MenuPlay"); the later path parts may be inactive. nullptr when absent.
    static GameObject* Find(std::string_view path);
    // Like Find, but also finds inactive objects.
    static GameObject* FindIncludingInactive(std::string_view path);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    // Removed at the end of this frame, or once delaySeconds of scaled time have passed.
    static void Destroy(GameObject* object, float delaySeconds = 0);
    static void DontDestroyOnLoad(GameObject& object);

private:
    friend class Engine;
    friend class Component;
    void Attach(std::unique_ptr<Component> component, TypeKey type);

    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_;
    uint64_t seq_ = 0;  // creation order within its scene, the order tag searches return
    std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingDestroy_ = false;
    bool tornDown_ = false;
};

template <typename T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace engine
