/*
 * Keeps a Bullet world in step with the scene's components. Colliders, bodies and joints enter and
 * leave through the Add and Remove calls, and a sync carries pending changes over before a step or
 * a query. Components hold raw pointers to records owned by the world's state, so a pointer must
 * be cleared before its record goes. The frame number of the last sync, together with the dirty
 * flag, decides whether a query needs another.
 */
#include "platform/physics/physics_world.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/physics/world_state.h"

#include <algorithm>

namespace krimble {

PhysicsWorld::PhysicsWorld(Engine& engine) : engine_(engine), state_(std::make_unique<physics_detail::WorldState>()) {
    state_->world.setGravity(physics_detail::ToBt(gravity_));
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first (the engine destroys every object before its modules);
    // whatever is left only loses its link to this world.
    for (Collider* c : state_->colliders) {
        // The collider list can hold empty slots, so each entry is tested before use.
        if (!c) continue;
        c->ownRecord_ = nullptr;
        c->inWorld_ = false;
    }
    for (auto& r : state_->bodies) r->rigidbody->record_ = nullptr;
    for (auto& j : state_->joints) j->joint->record_ = nullptr;
}

void PhysicsWorld::OnSceneUnloading() {
    physics_detail::WorldState& s = *state_;
    auto leaving = [](const Component* c) { return c->IsDestroyed() || c->gameObject()->IsDestroyed(); };
    // The quick way out is all or nothing: if even one collider, body or joint stays, nothing is
    // changed here and the leaving components are taken out one by one.
    for (const Collider* c : s.colliders)
        if (c && !leaving(c)) return;
    for (const auto& r : s.bodies)
        if (!leaving(r->rigidbody)) return;
    for (const auto& j : s.joints)
        if (!leaving(j->joint)) return;
    // Every component is unlinked first: their OnDisable then finds nothing to take out.
    for (Collider* c : s.colliders) {
        if (!c) continue;
        c->ownRecord_ = nullptr;
        c->inWorld_ = false;
    }
    for (auto& r : s.bodies) r->rigidbody->record_ = nullptr;
    for (auto& j : s.joints) j->joint->record_ = nullptr;
    s.Clear();
}

void PhysicsWorld::OnFixedStep(float dt) {
    // The sync comes before the step, so that Bullet simulates the scene's present state and the
    // current gravity.
    state_->Sync(dt, gravity_, engine_.structureVersion());
    // One Bullet step of exactly dt: no sub-stepping, no interpolation.
    state_->world.stepSimulation(dt, 0);
    state_->PostStep();
    ++steps_;
    // The step counts as this frame's sync, so a later query in the same frame syncs again only if
    // the state is dirty.
    syncedFrame_ = engine_.time().frameCount;
}

void PhysicsWorld::SyncTransforms() {
    state_->Sync(engine_.time().fixedDeltaTime, gravity_, engine_.structureVersion());
    syncedFrame_ = engine_.time().frameCount;
}

void PhysicsWorld::SyncForQuery() {
    if (state_->dirty || syncedFrame_ != engine_.time().frameCount) SyncTransforms();
}

// Brings one body up to date before it is read or changed. A dirty state needs the full sync;
// otherwise applying this body's own settings is enough and far less work.
void PhysicsWorld::SettleBody(Rigidbody& rb) {
    if (!rb.record_) return;
    if (state_->dirty) SyncTransforms();
    else state_->ApplySettings(*rb.record_, engine_.time().fixedDeltaTime, gravity_);
}

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.inWorld_) return;
    c.inWorld_ = true;
    state_->AddCollider(c);
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    if (!c.inWorld_) return;
    c.inWorld_ = false;
    // A part of a body stays in its compound until the next sync rebuilds it; every step and
    // query syncs first when dirty, so Bullet never reports the removed collider.
    state_->RemoveCollider(c);
}

void PhysicsWorld::AddBody(Rigidbody& rb) {
    if (rb.record_) return;
    rb.record_ = &state_->MakeBody(rb);
}

void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (!rb.record_) return;
    // The pointer is cleared first, so the component never refers to a destroyed record.
    rb.record_ = nullptr;
    state_->DestroyBody(rb);
}

void PhysicsWorld::AddJoint(ConfigurableJoint& j) {
    if (j.record_) return;
    auto r = std::make_unique<physics_detail::JointRecord>();
    r->joint = &j;
    // The list owns the record through a unique_ptr, so its address stays the same when the list
    // grows and the joint can keep a raw pointer.
    j.record_ = r.get();
    state_->joints.push_back(std::move(r));
    state_->MarkDirty();
}

void PhysicsWorld::RemoveJoint(ConfigurableJoint& j) {
    if (!j.record_) return;
    auto& list = state_->joints;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& r) { return r.get() == j.record_; });
    j.record_ = nullptr;
    if (it == list.end()) return;
    // The constraint is dropped while its record still exists; the erase then frees the record.
    state_->DropConstraint(**it);
    list.erase(it);
}

void PhysicsWorld::SetGravity(const Vector3& g) {
    gravity_ = g;
    state_->world.setGravity(physics_detail::ToBt(g));
    state_->MarkDirty();
}

int PhysicsWorld::objectCount() const { return state_->world.getNumCollisionObjects(); }

void PhysicsWorld::OnRelaunch() {
    SetGravity({0.f, -9.81f, 0.f});
    // Since b starts at a, each pair is visited once, a layer with itself included: 528 pairs in
    // all.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (GetIgnoreLayerCollision(a, b)) IgnoreLayerCollision(a, b, false);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) {
        Log::Error("Physics.IgnoreLayerCollision: layers are 0 to 31, got {} and {}", a, b);
        return;
    }
    // Repeating the present setting changes nothing and never reaches the state.
    if (GetIgnoreLayerCollision(a, b) != ignore) state_->SetLayersIgnored(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    // Bit b of entry a holds the answer: an entry of binary 100 for layer 0 ignores layer 2 alone.
    return state_->layerFilter.ignored[static_cast<std::size_t>(a)] >> b & 1u;
}

}  // namespace krimble
