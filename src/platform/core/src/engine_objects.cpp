// The engine's objects: creation, the awake-and-enable path, activity, scene order, lookup,
// destruction at the end of the frame, and cloning.

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <span>

namespace krimble {

// Objects -----------------------------------------------------------------------------------

GameObject* Engine::CreateObject(std::string name, Transform* parent) {
    // objects_ owns the object; byId_, the root or child list and the scene order hold plain
    // pointers, so they must let go of it when ProcessDestroys frees it.
    auto owned = std::make_unique<GameObject>(*this, std::move(name), nextObjectId_++);
    GameObject* o = owned.get();
    objects_.push_back(std::move(owned));
    byId_[o->id()] = o;
    if (parent) {
        o->transform_.parent_ = parent;
        parent->children_.push_back(&o->transform_);
        o->activeInHierarchy_ = parent->gameObject->activeInHierarchy_;
    } else {
        roots_.push_back(o);
    }
    MarkOrderDirty();
    // Inside a build the awake is put off to EndBuild, which lets the builder finish the whole
    // tree first. Outside one, components awake as soon as they are attached.
    if (building()) built_.push_back(o);
    else o->awakePending_ = false;
    return o;
}

void Engine::AttachComponent(GameObject& o, Component& c) {
    c.gameObject_ = &o;
    c.transform_ = o.transform();
    MarkOrderDirty();
    if (o.awakePending_) return;  // the build's awake pass takes it
    // On an inactive object the component stays unawoken until OnHierarchyActivityChanged finds
    // the object active.
    if (o.activeInHierarchy_) AwakeAndEnable(c);
}

// Serves both the first activation and later ones: Awake and the queueing for Start happen once,
// OnEnable at each activation.
void Engine::AwakeAndEnable(Component& c) {
    if (c.destroyed_) return;
    const bool first = !c.awoken_;
    if (first) {
        // Set before the call, so that an activation from within Awake does not run Awake a second
        // time.
        c.awoken_ = true;
        c.Awake();
    }
    // Read after Awake, which may have disabled or destroyed the component or switched its object
    // off.
    if (c.enabled_ && !c.destroyed_ && c.gameObject_->activeInHierarchy_) c.OnEnable();
    if (first) pendingStart_.push_back(&c);
}

void Engine::EndBuild() {
    assert(buildDepth_ > 0);
    // Only the outermost build runs the awake pass; a Clone made inside a builder joins the
    // builder's batch.
    if (--buildDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Emptied first, so a build begun by an Awake below gathers a batch of its own.
    built.swap(built_);
    for (GameObject* o : built) {
        // Cleared for the whole batch before the first Awake, because OnHierarchyActivityChanged
        // runs no callbacks for an object still pending, and an Awake may activate any of its
        // neighbours.
        o->awakePending_ = false;
        o->inBuildBatch_ = true;
    }
    // Awake and OnEnable of the built objects in scene order: the roots in order, depth-first.
    // A copy of the order, since Awake may create objects.
    const std::vector<GameObject*> order = SceneOrder();
    for (GameObject* o : order) {
        if (!o->inBuildBatch_) continue;
        if (!o->activeInHierarchy_ || o->destroyPending_) continue;
        // Goes by index because Awake may add components and move the vector's storage. The
        // awoken_ test passes over those that such an addition, or an activation by an earlier
        // Awake, has already taken care of.
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.awoken_) AwakeAndEnable(c);
        }
    }
    // Awake only marks objects for destruction; they are freed at the end of the frame.
    for (GameObject* o : built) o->inBuildBatch_ = false;
}

void Engine::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
    // A parent goes in before its children, an order that OnHierarchyActivityChanged depends on.
    out.push_back(&o);
    for (Transform* c : o.transform_.children_) CollectSubtree(*c->gameObject, out);
}

void Engine::OnHierarchyActivityChanged(GameObject& o) {
    ++activityVersion_;
    std::vector<GameObject*> subtree;
    CollectSubtree(o, subtree);
    // Remember who was active before, then settle the flags, then run the callbacks.
    std::vector<char> before(subtree.size());
    for (std::size_t i = 0; i < subtree.size(); ++i) before[i] = subtree[i]->activeInHierarchy_;
    for (GameObject* g : subtree) {
        const Transform* p = g->transform_.parent_;
        // The parent's flag is already settled, as parents come first in the list. Switching a
        // root off thus clears the flag of each descendant, while activeSelf_ keeps what it was
        // set to.
        g->activeInHierarchy_ = g->activeSelf_ && (!p || p->gameObject->activeInHierarchy_);
    }
    // In a build the flags are enough: EndBuild reads them when it awakes the batch.
    if (o.awakePending_) return;
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        GameObject* g = subtree[i];
        const bool now = g->activeInHierarchy_;
        // Skips objects whose state did not change, such as a child that is itself switched off
        // under a parent that comes on. The flag is read at the object's turn, since an earlier
        // callback may have changed it again.
        if (now == static_cast<bool>(before[i]) || g->destroyPending_) continue;
        if (now) {
            for (std::size_t k = 0; k < g->components_.size(); ++k) AwakeAndEnable(*g->components_[k]);
        } else {
            for (std::size_t k = 0; k < g->components_.size(); ++k) {
                Component& c = *g->components_[k];
                // Without an Awake there was no OnEnable, so no OnDisable is owed.
                if (c.destroyed_ || !c.awoken_) continue;
                // Deactivating the object stops the sequences of disabled components too, whereas
                // SetComponentEnabled stops none.
                sequences_.StopAll(&c);
                if (c.enabled_) c.OnDisable();
            }
        }
    }
}

void Engine::SetComponentEnabled(Component& c, bool on) {
    if (c.enabled_ == on) return;
    c.enabled_ = on;
    ++activityVersion_;
    GameObject& o = *c.gameObject_;
    // Here only the flag changes; AwakeAndEnable reads it when the object becomes active.
    if (!c.awoken_ || !o.activeInHierarchy_ || c.destroyed_) return;
    if (on) {
        c.OnEnable();
        // Needed for a component that was never started; a double entry is sorted out by
        // FlushStarts.
        if (!c.started_) pendingStart_.push_back(&c);
    } else {
        c.OnDisable();
    }
}

void Engine::AddRoot(GameObject* o) {
    roots_.push_back(o);
    MarkOrderDirty();
}

void Engine::RemoveRoot(GameObject* o) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), o), roots_.end());
    MarkOrderDirty();
}

int Engine::RootIndexOf(const GameObject* o) const {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    return it == roots_.end() ? -1 : static_cast<int>(it - roots_.begin());
}

void Engine::SetRootIndex(GameObject* o, int index) {
    // Taken out first, so the index counts among the other roots: moving A to 2 in A, B, C gives
    // B, C, A, and an index of 9 is clamped to 2. RemoveRoot also marks the order dirty for the
    // insertion.
    RemoveRoot(o);
    index = std::clamp(index, 0, static_cast<int>(roots_.size()));
    roots_.insert(roots_.begin() + index, o);
}

void Engine::KeepAcrossLoads(GameObject* o) {
    Transform* root = o->transform()->root();
    // The mark goes on the root because DoLoad looks at roots only; keeping a child therefore
    // keeps its whole tree.
    root->gameObject->survivesReload_ = true;
}

static_assert(kCallsFixedUpdate == 1 << 0 && kCallsUpdate == 1 << 1 && kCallsLateUpdate == 1 << 2 &&
              kCallsOnGUI == 1 << 3, "a pass's bit is 1 << pass");

void Engine::RebuildOrder() {
    order_.clear();
    ++orderBuilds_;
    for (auto& list : passOrder_) list.clear();
    std::vector<GameObject*> stack;
    // Pushed in reverse so that they pop in order: roots A and D, with B and C under A, give A, B,
    // C, D.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(*it);
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        o->orderIndex_ = order_.size();
        // An object that this rebuild doesn't reach keeps an older stamp, by which SceneIndex
        // tells that its index no longer counts.
        o->orderStamp_ = orderBuilds_;
        order_.push_back(o);
        for (const auto& c : o->components_) {
            // One bit per pass: a mask of 0b101 puts the component in the lists of passes 0 and 2
            // only, so passes spend no time on components without the callback.
            const std::uint8_t calls = c->Callbacks();
            for (int p = 0; p < kPasses; ++p)
                if (calls & (1u << p)) passOrder_[p].push_back(c.get());
        }
        const auto& ch = o->transform_.children_;
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject);
    }
    orderDirty_ = false;
}

const std::vector<GameObject*>& Engine::SceneOrder() {
    if (orderDirty_) RebuildOrder();
    // The reference is to the live list, which the next rebuild refills; copy it before running
    // callbacks that may alter the scene.
    return order_;
}

std::size_t Engine::SceneIndex(const GameObject& o) {
    if (orderDirty_) RebuildOrder();
    return o.orderStamp_ == orderBuilds_ ? o.orderIndex_ : ~std::size_t{0};
}

GameObject* Engine::FindByPath(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // For "/A/B/C" the root's name is "A" and "B/C" is looked up beneath it. Roots may share a
    // name, so a miss under one goes on to the next.
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* r : roots_) {
        if (r->name != first || r->destroyPending_) continue;
        if (slash == std::string_view::npos) return r;
        if (Transform* t = r->transform_.Find(path.substr(slash + 1))) return t->gameObject;
    }
    return nullptr;
}

bool Engine::IsAlive(std::uint64_t id) const {
    auto it = byId_.find(id);
    // False from the moment Destroy marks the object, while FindById goes on returning it until
    // DestroyNow drops its id.
    return it != byId_.end() && !it->second->destroyPending_;
}

GameObject* Engine::FindById(std::uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

// Destruction --------------------------------------------------------------------------------

void Engine::Destroy(GameObject* o) {
    if (!o || o->destroyPending_) return;
    // Marks the whole subtree but queues only its top, because DestroyNow takes the descendants
    // along. A later Destroy on one of them returns at the test above.
    auto mark = [](GameObject& g, auto& self) -> void {
        g.destroyPending_ = true;
        for (Transform* c : g.transform_.children_) self(*c->gameObject, self);
    };
    mark(*o, mark);
    pendingDestroy_.push_back(o);
    ++activityVersion_;
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroyed_) return;
    c->destroyed_ = true;
    pendingComponentDestroy_.push_back(c);
    ++activityVersion_;
}

void Engine::DestroyAfter(GameObject* o, float seconds) {
    if (!o) return;
    if (seconds <= 0) return Destroy(o);
    // Keeps the id and not the pointer, since the object may be gone by then; Tick looks it up and
    // ignores a miss.
    delayed_.DestroyAfter(o->id(), time_.gameTicks + DurationToTicks(seconds));
}

void Engine::DestroyComponentNow(Component& c) {
    GameObject& o = *c.gameObject_;
    sequences_.StopAll(&c);
    CancelInvokes(&c);
    // A component that never awoke gets neither OnDisable nor OnDestroy.
    if (c.awoken_) {
        if (o.activeInHierarchy_ && c.enabled_) c.OnDisable();
        c.OnDestroy();
    }
    ForEachModule([&](EngineModule& m) {
        if (m.watchesComponentDestroys_) m.OnComponentDestroyed(c);
    });
    // Comes after the callbacks and before the owner frees the component, so FlushStarts meets no
    // dangling pointer.
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &c), pendingStart_.end());
}

void Engine::DestroyNow(GameObject& root) {
    // Most roots of a scene are a single object: no list is made for them.
    GameObject* single = &root;
    std::vector<GameObject*> many;
    std::span<GameObject* const> subtree(&single, 1);
    if (!root.transform_.children_.empty()) {
        CollectSubtree(root, many);
        subtree = many;
    }
    // Every component of the subtree gets its callbacks before the first id is dropped, so an
    // OnDestroy can still find the other objects by id.
    for (GameObject* g : subtree)
        for (auto& c : g->components_) {
            c->destroyed_ = true;
            DestroyComponentNow(*c);
        }
    for (GameObject* g : subtree)
        ForEachModule([&](EngineModule& m) {
            if (m.watchesObjectDestroys_) m.OnObjectDestroyed(*g);
        });
    // A root leaves the list of roots with the others of its batch (ProcessDestroys), in one
    // pass over the list.
    if (root.transform_.parent_) root.transform_.DetachFromParent();
    else root.leftRoots_ = true;
    for (GameObject* g : subtree) {
        byId_.erase(g->id());
        g->unlisted_ = true;
    }
    // The subtree's objects are freed by the sweep of objects_ below.
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more; loop until nothing is pending.
    bool any = false;
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        any = true;
        std::vector<Component*> comps;
        // Swapped out, so that destructions asked for by the callbacks gather in the emptied list
        // for the next round.
        comps.swap(pendingComponentDestroy_);
        for (Component* c : comps) {
            if (c->gameObject_->destroyPending_) continue;  // goes with its object
            DestroyComponentNow(*c);
            auto& list = c->gameObject_->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; }), list.end());
            MarkOrderDirty();
        }
        std::vector<GameObject*> objs;
        objs.swap(pendingDestroy_);
        for (GameObject* o : objs) o->inDestroyBatch_ = true;
        // A child whose ancestor is destroyed in the same batch goes with it.
        auto underAnother = [](const GameObject* o) {
            // Both are queued when the child was destroyed first and its parent later in the
            // frame; the child is then left to DestroyNow on the parent.
            for (const Transform* p = o->transform_.parent_; p; p = p->parent_)
                if (p->gameObject->inDestroyBatch_) return true;
            return false;
        };
        bool rootsLeft = false;
        for (GameObject* o : objs) {
            if (underAnother(o)) continue;
            DestroyNow(*o);
            rootsLeft |= o->leftRoots_;
        }
        for (GameObject* o : objs) o->inDestroyBatch_ = false;
        if (rootsLeft) {
            std::erase_if(roots_, [](const GameObject* r) { return r->leftRoots_; });
            MarkOrderDirty();
        }
    }
    if (!any) return;
    // Memory is given back only after the last round, so the object pointers used in the rounds
    // above stay valid.
    objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                  [](const auto& o) { return o->unlisted_; }),
                   objects_.end());
    MarkOrderDirty();
}

// Cloning -----------------------------------------------------------------------------------

GameObject* Engine::Clone(GameObject* original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
    if (!original) return nullptr;
    CloneMap map;
    std::vector<std::pair<Component*, const Component*>> pairs;
    // Holds back every Awake until the fields are copied and the position is set.
    BeginBuild();
    std::function<GameObject*(GameObject*, Transform*)> cloneTree = [&](GameObject* src, Transform* p) {
        GameObject* dst = CreateObject(src->name, p);
        map.objects[src] = dst;
        dst->tag = src->tag;
        dst->layer = src->layer;
        dst->activeSelf_ = src->activeSelf_;
        // Worked out again because CreateObject took over the parent's state without regard to
        // activeSelf_.
        dst->activeInHierarchy_ = src->activeSelf_ && (!p || p->gameObject->activeInHierarchy_);
        dst->transform_.SetLocalPosition(src->transform_.localPosition());
        dst->transform_.SetLocalRotation(src->transform_.localRotation());
        dst->transform_.SetLocalScale(src->transform_.localScale());
        for (const auto& c : src->components_) {
            if (c->destroyed_) continue;
            Component* made = dst->AddComponent(c->TypeName());
            if (!made) continue;
            // Set directly: the copy has not awoken yet, so there is no callback to run.
            made->enabled_ = c->enabled_;
            map.components[c.get()] = made;
            pairs.emplace_back(made, c.get());
        }
        for (Transform* ch : src->transform_.children_)
            if (!ch->gameObject->destroyPending_) cloneTree(ch->gameObject, &dst->transform_);
        return dst;
    };
    GameObject* root = cloneTree(original, parent);
    // A second pass, once all copies exist, so that CopyFrom has the complete map from originals
    // to copies whatever order the tree was made in.
    for (auto& [dst, src] : pairs) dst->CopyFrom(*src, map);
    if (position) root->transform_.SetPosition(*position);
    if (rotation) root->transform_.SetRotation(*rotation);
    EndBuild();
    return root;
}

}  // namespace krimble
