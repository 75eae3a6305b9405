/*
 * Gives scene objects their lookup, activation and component list, and offers free functions to
 * clone and destroy them. The work itself is handed to an Engine: the static functions ask
 * Engine::Current(), while members and free functions use the engine the object belongs to.
 * Searches by plain name or tag walk that engine's SceneOrder() and pass over objects that are
 * inactive in the hierarchy or waiting to be destroyed. The component list owns its entries and
 * hands out raw pointers.
 */
#include "platform/core/game_object.h"

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace krimble {

GameObject::GameObject(Engine& engine, std::string n, std::uint64_t id)
    : name(std::move(n)), engine_(&engine), id_(id), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    Engine& e = Engine::Current();
    // A slash anywhere makes the text a path, so an object whose own name contains a slash is not
    // found by that name.
    if (nameOrPath.find('/') != std::string_view::npos) {
        GameObject* o = e.FindByPath(nameOrPath);
        return o && o->activeInHierarchy() ? o : nullptr;
    }
    for (GameObject* o : e.SceneOrder())
        if (o->name == nameOrPath && o->activeInHierarchy() && !o->destroyPending_) return o;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* o : Engine::Current().SceneOrder())
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyPending_) return o;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Engine::Current().SceneOrder())
        if (o->tag == tag && o->activeInHierarchy() && !o->destroyPending_) out.push_back(o);
    return out;
}

void GameObject::SetActive(bool active) {
    // Setting the same value again ends here, so the engine hears only of real changes to the
    // object's own flag.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->OnHierarchyActivityChanged(*this);
}

std::string GameObject::Path() const {
    std::string p;
    // Climbs to the root and puts each name in front: "Door" under "House" grows from "/Door" to
    // "/House/Door".
    for (const Transform* t = &transform_; t; t = t->parent()) p.insert(0, "/" + t->gameObject->name);
    return p;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    // Taken before the move, which leaves c empty; the list already owns the component when the
    // engine sees it.
    Component& ref = *c;
    components_.push_back(std::move(c));
    engine_->AttachComponent(*this, ref);
}

Component* GameObject::AddComponent(std::string_view typeName) {
    const ComponentType* type = ComponentRegistry::Find(typeName);
    if (!type) {
        Log::Error("AddComponent: unknown component type '{}'", typeName);
        return nullptr;
    }
    return AddComponent(*type);
}

Component* GameObject::AddComponent(const ComponentType& type) {
    auto c = type.create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
    // The name must match exactly. With several of one type, the first in the list that is not
    // destroyed wins.
    for (const auto& c : components_)
        if (c->TypeName() == typeName && !c->IsDestroyed()) return c.get();
    return nullptr;
}

bool GameObject::IsGone(const Component* c) { return c->IsDestroyed(); }

GameObject* Instantiate(GameObject* original, Transform* parent) {
    if (!original) return nullptr;
    return original->engine().Clone(original, parent);
}

GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation, Transform* parent) {
    if (!original) return nullptr;
    return original->engine().Clone(original, parent, &position, &rotation);
}

void Destroy(GameObject* object, float delay) {
    if (!object) return;
    // A delay of zero or less goes down the same path as a plain Destroy.
    if (delay > 0) object->engine().DestroyAfter(object, delay);
    else object->engine().Destroy(object);
}

void Destroy(Component* component) {
    if (component) component->gameObject()->engine().Destroy(component);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object) object->engine().KeepAcrossLoads(object);
}

}  // namespace krimble
