/*
 * Keeps each object's local position, rotation and scale, and works out the world pose only when
 * it is read. A setter that alters a value calls Changed, which records the change up through the
 * ancestors, and Moved, which marks the cached poses below as stale. The next world read calls
 * Settle, which brings the parent up to date first. World setters convert to local values through
 * the parent and end in the local setters. Changes to the hierarchy also tell the engine, which
 * keeps the roots and the scene order.
 */
#include "platform/core/transform.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace krimble {
namespace {

// Bit for bit, so that writing -0 over 0 (or the same NaN) is still a write: what is stored is
// what the state hash reads.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

void Transform::SetLocalPosition(const Vector3& p) {
    if (SameBits(p, localPosition_)) return;
    localPosition_ = p;
    Changed();
    Moved();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    if (SameBits(q, localRotation_)) return;
    localRotation_ = q;
    Changed();
    Moved();
}

void Transform::SetLocalScale(const Vector3& s) {
    if (SameBits(s, localScale_)) return;
    localScale_ = s;
    Changed();
    Moved();
}

void Transform::Changed() {
    ++changes_;
    // The new count is stored here and in each ancestor, so the levels above show a change without
    // a walk down the tree.
    for (Transform* t = this; t; t = t->parent_) t->subtreeChanges_ = changes_;
}

void Transform::Moved() {
    // A stale transform has only stale descendants, since Settle settles the parent before the
    // child, so the walk can stop here. Settling a child alone would break this and leave old
    // poses in use.
    if (!settled_) return;
    settled_ = false;
    matrixSettled_ = false;
    for (Transform* c : children_) c->Moved();
}

void Transform::Settle() const {
    if (settled_) return;
    Vector3 p = localPosition_;
    Quaternion q = localRotation_;
    Vector3 s = localScale_;
    if (parent_) {
        parent_->Settle();
        // The point passes through every ancestor's own scale and rotation. The parent's combined
        // world values would not do: under an uneven scale with a rotation they cannot express the
        // skew.
        p = parent_->TransformPoint(localPosition_);
        q = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis, so this is only an approximation when rotated levels are scaled
        // unevenly.
        s = parent_->worldScale_ * localScale_;
    }
    // Any move at or above counts, even one that leaves this pose as it was: a pose read through
    // the ancestors' own values (TransformPoint) may still have changed.
    ++worldVersion_;
    worldPosition_ = p;
    worldRotation_ = q;
    worldScale_ = s;
    settled_ = true;
}

std::uint64_t Transform::worldVersion() const {
    // Settling first counts a pending move; several moves between two reads count as one.
    Settle();
    return worldVersion_;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int i) const {
    assert(i >= 0 && i < childCount() && "GetChild index out of range");
    // With asserts compiled out, a bad index gives null.
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

int Transform::GetSiblingIndex() const {
    // Roots have no parent list, so the engine keeps their order.
    if (!parent_) return gameObject->engine().RootIndexOf(gameObject);
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) {
        gameObject->engine().SetRootIndex(gameObject, index);
        return;
    }
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // The index refers to the list without this entry: in A, B, C, moving A to 2 gives B, C, A.
    // Values out of range go to the nearest end.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    gameObject->engine().MarkOrderDirty();
}

bool Transform::IsChildOf(const Transform* other) const {
    // Starts at itself, so a transform counts as its own child; SetParent relies on this to refuse
    // itself as parent.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

void Transform::DetachFromParent() {
    // Only unlinks the two sides. Marking poses stale and updating the engine's root list are left
    // to the caller.
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every walk along parent_ endless.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("SetParent: '{}' cannot become a child of its own descendant '{}'", gameObject->name,
                   newParent->gameObject->name);
        return;
    }
    // Read before relinking, because afterwards these would be computed through the new parent.
    const Vector3 wp = position();
    const Quaternion wr = rotation();
    const Vector3 ws = lossyScale();
    Engine& engine = gameObject->engine();

    // Must come before the unlinking: the Changed() further down climbs only the new chain, and
    // the old ancestors would miss the change.
    if (parent_) parent_->Changed();
    if (parent_) DetachFromParent();
    else engine.RemoveRoot(gameObject);
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    else engine.AddRoot(gameObject);
    engine.MarkOrderDirty();
    Changed();
    // The local values are the same, but under another parent they mean a different world pose.
    Moved();

    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3(1);
        // World scale 6 under a parent scale of 2 becomes local 3. On an axis where the parent's
        // scale is zero the world value is kept, which avoids a division by zero.
        SetLocalScale({ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z});
    }
    // The new parent may be active where the old one was not, or the reverse.
    engine.OnHierarchyActivityChanged(*gameObject);
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty parts are skipped, so "/A//B" reads as "A/B", and an empty path gives this
        // transform.
        if (part.empty()) continue;
        const Transform* next = nullptr;
        // Only the first child with a matching name is followed. If two are called A and only the
        // second holds B, "A/B" finds nothing.
        for (Transform* c : cur->children_)
            if (c->gameObject->name == part && !c->gameObject->IsDestroyed()) {
                next = c;
                break;
            }
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

Vector3 Transform::position() const {
    Settle();
    return worldPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Settle();
    return worldRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // Dividing out the parent's rotation gives the local one; normalizing stops rounding errors
    // from building up over repeated calls.
    SetLocalRotation(glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q));
}

Vector3 Transform::eulerAngles() const { return EulerAngles(rotation()); }
void Transform::SetEulerAngles(const Vector3& e) { SetRotation(Euler(e)); }
Vector3 Transform::localEulerAngles() const { return EulerAngles(localRotation_); }
void Transform::SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Euler(e)); }

Vector3 Transform::lossyScale() const {
    Settle();
    return worldScale_;
}

Vector3 Transform::forward() const { return rotation() * vec3::forward; }
Vector3 Transform::right() const { return rotation() * vec3::right; }
Vector3 Transform::up() const { return rotation() * vec3::up; }

Matrix4 Transform::localToWorldMatrix() const {
    // Settled with the pose, so that a move above clears it too.
    Settle();
    // The matrix has its own flag, so reading a pose alone never pays for building it.
    if (!matrixSettled_) {
        const Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                              glm::scale(Matrix4(1), localScale_);
        localToWorld_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        matrixSettled_ = true;
    }
    return localToWorld_;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Each level's own values, from this one up: a loop keeps the point in registers, where a
    // call per level would pass it through memory.
    Vector3 v = p;
    // Scale, then rotate, then move: with scale 2, no rotation and x position 5, a point at x = 1
    // lands on 7.
    for (const Transform* t = this; t; t = t->parent_) v = t->localRotation_ * (t->localScale_ * v) + t->localPosition_;
    return v;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // From the root down to this level, each undoing its own values; the levels are listed
    // first so that the point stays in registers (a deeper chain than the list is rare, and
    // takes the rest of its levels first the same way).
    constexpr int kLevels = 32;
    const Transform* levels[kLevels];
    int n = 0;
    const Transform* above = this;
    for (; above && n < kLevels; above = above->parent_) levels[n++] = above;
    // In a chain of 40 levels the lowest 32 are listed, and the 8 above them are undone first by
    // this call.
    Vector3 v = above ? above->InverseTransformPoint(p) : p;
    // A zero scale cannot be undone, so that axis becomes 0 rather than infinite.
    auto safeDiv = [](float x, float s) { return s != 0 ? x / s : 0.f; };
    while (n > 0) {
        // Taken from the end of the list, so the highest level is undone first.
        const Transform& t = *levels[--n];
        const Vector3 unrotated = glm::inverse(t.localRotation_) * (v - t.localPosition_);
        v = {safeDiv(unrotated.x, t.localScale_.x), safeDiv(unrotated.y, t.localScale_.y), safeDiv(unrotated.z, t.localScale_.z)};
    }
    return v;
}

// Directions are only rotated; position and scale play no part, so the length stays the same.
Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }

void Transform::Translate(const Vector3& d, bool worldSpace) {
    // A local offset is turned by this object's rotation but not scaled, so its length is in world
    // units.
    SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vector3& eulers, bool worldSpace) {
    const Quaternion r = Euler(eulers);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (worldSpace) SetRotation(r * rotation());
    else SetLocalRotation(glm::normalize(localRotation_ * r));
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    // A target at this very position has no direction, and LookRotation then gives the identity
    // rotation.
    SetRotation(LookRotation(target - position(), worldUp));
}

}  // namespace krimble
