#include "follow_bone.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

#include <cstdint>
#include <cstring>

namespace krimble {

void FollowBone::Describe(Reflect& r) {
    r.Field("bone", bone);
    r.Field("offsetPosition", offsetPosition);
    r.Field("offsetRotation", offsetRotation);
}

// A model shown in the middle of a case must not flash at its authored pose for a frame.
void FollowBone::OnEnable() {
    followed_.valid = false;
    Follow();
}

void FollowBone::LateUpdate() { Follow(); }

void FollowBone::Follow() {
    if (!bone) return;
    Transform* t = transform();
    // The pose written is a function of the bone's world pose, the pose of this object's
    // parents and the offsets: with none of them moved, it would write what it wrote.
    const Followed now{true, bone, bone->worldVersion(), t->worldVersion(), offsetPosition, offsetRotation};
    if (followed_.valid && followed_.bone == now.bone && followed_.boneVersion == now.boneVersion &&
        followed_.ownVersion == now.ownVersion && std::memcmp(&followed_.offsetPosition, &now.offsetPosition, sizeof(Vector3)) == 0 &&
        std::memcmp(&followed_.offsetRotation, &now.offsetRotation, sizeof(Quaternion)) == 0)
        return;
    t->SetPosition(bone->TransformPoint(offsetPosition));
    t->SetRotation(bone->rotation() * offsetRotation);
    followed_ = now;
    // Its own pose as written: a move by anyone else shows as a new version.
    followed_.ownVersion = t->worldVersion();
    followed_.boneVersion = bone->worldVersion();
}

}  // namespace krimble
