#pragma once
// A named object in the scene: one Transform, a list of components, a tag, a layer and an
// active flag. Objects are owned by the Engine; create them through it or GameObject::Create.

#include "platform/core/small_pool.h"
#include "platform/core/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace krimble {

class Component;
class Engine;
struct ComponentType;

class GameObject {
public:
    GameObject(Engine& engine, std::string name, std::uint64_t id);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    KRIMBLE_POOLED_NEW

    /// Creates an object in the current engine (awoken at once unless a scene is being built).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    /// First active object with that name, or with that path when the name holds '/'. O(objects).
    static GameObject* Find(std::string_view nameOrPath);
    /// First active object with the tag. O(objects).
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Engine& engine() const { return *engine_; }
    std::uint64_t id() const { return id_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Activation runs Awake (first time) and OnEnable, deactivation OnDisable, over the subtree.
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    /// Pending destruction at the end of this frame, or already destroyed.
    bool IsDestroyed() const { return destroyPending_; }
    bool survivesReload() const { return survivesReload_; }
    /// "/Root/Child/Name".
    std::string Path() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    /// Adds a component by its registered type name; null for an unknown name.
    Component* AddComponent(std::string_view typeName);
    /// Adds a component of a type already found in the registry.
    Component* AddComponent(const ComponentType& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) return t;
        return nullptr;
    }
    Component* GetComponent(std::string_view typeName) const;
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsGone(c.get())) out.push_back(t);
        return out;
    }
    /// Depth-first over this object and its descendants; inactive ones only if asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject->GetComponent<T>()) return c;
        return nullptr;
    }
    using ComponentList = std::vector<std::unique_ptr<Component>, PoolAllocator<std::unique_ptr<Component>>>;
    const ComponentList& components() const { return components_; }

private:
    friend class Engine;
    friend class Transform;
    void Attach(std::unique_ptr<Component> c);
    static bool IsGone(const Component* c);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (T* t : GetComponents<T>()) out.push_back(t);
        for (Transform* c : transform_.children()) c->gameObject->CollectInChildren<T>(out, includeInactive);
    }

    Engine* engine_;
    std::uint64_t id_;
    Transform transform_;
    ComponentList components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool survivesReload_ = false;
    bool awakePending_ = true;  // built but not yet through the awake pass
    bool leftRoots_ = false;    // destroyed as a root; leaves the engine's roots with its batch
    bool unlisted_ = false;     // out of the engine's index; freed by the batch's sweep
    bool inBuildBatch_ = false; // built by the build that is ending (its awake pass)
    bool inDestroyBatch_ = false; // in the batch of objects being destroyed (while it is sorted)
    std::size_t orderIndex_ = 0;     // its place in the engine's scene order ...
    std::uint64_t orderStamp_ = 0;   // ... as of this rebuild of the order
};

/// Clones `original` and its subtree (components through their reflected fields; references
/// into the subtree point at the clones). The clone is awoken at once when active.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
/// Destroys the object (and its subtree) at the end of the frame, or after `delay` game seconds.
void Destroy(GameObject* object, float delay = 0.f);
void Destroy(Component* component);
/// Keeps the root of this object alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace krimble
