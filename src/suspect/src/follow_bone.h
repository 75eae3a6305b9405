#pragma once
// A piece of a suspect model that rides on one body of the simulated rig, the way a skinned
// mesh follows its bones: the models live in their own groups (so that the case controller can
// show one of them), while the rig's bodies move under physics.

#include "platform/core/component.h"
#include "platform/core/math.h"

#include <cstdint>

namespace krimble {

class Transform;

/// Keeps its object at a fixed pose relative to `bone`, written in world space after every
/// frame's updates and whenever the object is enabled; an unmoved bone and object are left as
/// they are. O(1) per frame.
class FollowBone : public Component {
    KRIMBLE_COMPONENT(FollowBone)
public:
    /// The rig body to ride on; without one the object stays where it is.
    Transform* bone = nullptr;
    /// The pose in the bone's local space (the bone's scale applies to the position).
    Vector3 offsetPosition{0, 0, 0};
    Quaternion offsetRotation{1, 0, 0, 0};

    void Describe(Reflect& r) override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Follow();
    /// What the last pose written was worked out from.
    struct Followed {
        bool valid = false;
        const Transform* bone = nullptr;
        std::uint64_t boneVersion = 0, ownVersion = 0;
        Vector3 offsetPosition{0, 0, 0};
        Quaternion offsetRotation{1, 0, 0, 0};
    } followed_;
};

}  // namespace krimble
