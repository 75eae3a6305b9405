#pragma once
// A joint's aim kept within the joint's own reach.

#include "platform/core/math.h"
#include "platform/physics/configurable_joint.h"

#include <algorithm>

namespace krimble {

/// The rotation a joint is aimed at, each Euler angle (degrees) kept within the joint's angular
/// limits when it has them: a drive aimed past its limit pushes the body through it (a lunge
/// that buries the face), so the scene's limits bound the reactions' angles as well as the body's.
inline Quaternion WithinReach(const ConfigurableJoint* joint, float x, float y, float z) {
    if (joint && joint->angularLimits.enabled) {
        const JointLimits& l = joint->angularLimits;
        x = std::clamp(x, l.low.x, l.high.x);
        y = std::clamp(y, l.low.y, l.high.y);
        z = std::clamp(z, l.low.z, l.high.z);
    }
    return Euler(x, y, z);
}

}  // namespace krimble
