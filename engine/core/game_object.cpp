/*
 * Connects a GameObject to the Engine singleton, which keeps the scene lists, phase lists and tag
 * index that depend on object state. SetActive and Attach change the object's own fields first and
 * then notify the engine, while tag changes, lookups and destruction are passed on to it.
 */
#include "engine/core/game_object.h"

#include "engine/core/engine.h"

namespace engine {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Engine::Get().OnSetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component, TypeKey type) {
    // Owner and type are set before OnAttach, since GetComponent goes through the owner and
    // matches on the type. `ref` outlives the move because only the pointer moves.
    component->owner_ = this;
    component->type_ = type;
    Component& ref = *component;
    components_.push_back(std::move(component));
    Engine::Get().OnAttach(ref);
}

GameObject& GameObject::Create(std::string objectName, GameObject* parent) {
    return Engine::Get().CreateObject(std::move(objectName), parent);
}

GameObject* GameObject::Find(std::string_view path) { return Engine::Get().Find(path, false); }

GameObject* GameObject::FindIncludingInactive(std::string_view path) { return Engine::Get().Find(path, true); }

void GameObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    Engine::Get().Retag(*this, std::move(tag));
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    return Engine::Get().FindWithTag(tag);
}

void GameObject::Destroy(GameObject* object, float delaySeconds) {
    if (object) Engine::Get().RequestDestroy(object, delaySeconds);
}

void GameObject::DontDestroyOnLoad(GameObject& object) { Engine::Get().MakePersistent(object); }

}  // namespace engine
