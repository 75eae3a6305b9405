#include "follow_bone.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"

namespace krimble {

void FollowBone::Describe(Reflect& r) {
    r.Field("bone", bone);
    r.Field("offsetPosition", offsetPosition);
    r.Field("offsetRotation", offsetRotation);
}

// A model shown in the middle of a case must not flash at its authored pose for a frame.
void FollowBone::OnEnable() { Follow(); }

void FollowBone::LateUpdate() { Follow(); }

void FollowBone::Follow() {
    if (!bone) return;
    transform()->SetPosition(bone->TransformPoint(offsetPosition));
    transform()->SetRotation(bone->rotation() * offsetRotation);
}

}  // namespace krimble
