#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, with ordered children.

#include "platform/core/math.h"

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

    Vector3 localPosition{0, 0, 0};
    Quaternion localRotation{1, 0, 0, 0};
    Vector3 localScale{1, 1, 1};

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

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace krimble
