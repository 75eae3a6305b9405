#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, with ordered children.

#include "platform/core/math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace krimble {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* const gameObject;

    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    /// Setting a local value that differs from the current one moves this transform and every
    /// transform under it (their world poses are worked out again when next read).
    void SetLocalPosition(const Vector3& p);
    void SetLocalRotation(const Quaternion& q);
    void SetLocalScale(const Vector3& s);

    Transform* parent() const { return parent_; }
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    /// The i-th child in order; null (and an assertion in debug builds) when out of range.
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    /// Reparents; with `worldPositionStays` the world pose is kept, else the local values are.
    /// A parent inside this transform's own subtree is refused with an error line.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    /// Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& e);
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& e);
    /// World scale, ignoring any shear from rotated, non-uniformly scaled parents.
    Vector3 lossyScale() const;
    /// Changes whenever this transform or one above it has moved since it was last read; equal
    /// counts mean that nothing at or above it moved. Costs what reading the pose costs: nothing
    /// while it is unmoved.
    std::uint64_t worldVersion() const;
    /// Counts every change of any transform's local values in the process: equal counts mean
    /// that nothing moved anywhere.
    static std::uint64_t changes() { return changes_; }
    /// changes() as of the last change of a local value at or under this transform (or a child
    /// joining or leaving it): equal counts mean that nothing in this subtree moved by itself.
    std::uint64_t subtreeChanges() const { return subtreeChanges_; }

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;

    void Translate(const Vector3& d, bool worldSpace = false);
    void Rotate(const Vector3& eulers, bool worldSpace = false);
    void LookAt(const Vector3& target, const Vector3& worldUp = vec3::up);

private:
    friend class GameObject;
    friend class Engine;
    void DetachFromParent();
    /// The world pose of this transform and every one under it is stale.
    void Moved();
    /// Works the world pose out again (its parent's first) when it is stale.
    void Settle() const;
    /// Counts a change here: this transform and those above it record it.
    void Changed();

    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    // The world pose as the recursive definitions give it, kept until something above or at this
    // transform moves. A settled transform has a settled parent, so a stale one has only stale
    // transforms under it and marking stops there.
    mutable bool settled_ = false;
    mutable bool matrixSettled_ = false;
    mutable Vector3 worldPosition_{0, 0, 0};
    mutable Quaternion worldRotation_{1, 0, 0, 0};
    mutable Vector3 worldScale_{1, 1, 1};
    mutable Matrix4 localToWorld_{1};
    mutable std::uint64_t worldVersion_ = 0;
    std::uint64_t subtreeChanges_ = 0;
    static inline std::uint64_t changes_ = 0;
};

}  // namespace krimble
