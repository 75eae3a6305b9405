/*
 * Angle and quaternion helpers that take and return degrees and convert to radians inside. They
 * hold no state. Euler and EulerAngles must agree on one turn order, so a change to either needs
 * the matching change in the other.
 */
#include "platform/core/math.h"

#include <glm/gtx/quaternion.hpp>

namespace krimble {

float mathf::WrapAngle(float degrees) {
    // For example 190 becomes 370, then 10, then -170; 180 itself comes out as -180.
    float a = std::fmod(degrees + 180.f, 360.f);
    if (a < 0) a += 360.f;
    return a - 180.f;
}

float mathf::DeltaAngle(float a, float b) {
    // The shorter way round, with its sign: from 350 to 10 the raw -340 becomes 20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d < -180.f) d += 360.f;
    return d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float mathf::LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * mathf::kDeg2Rad, glm::normalize(axis));
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor acts first: z, then x, then y.
    return AngleAxis(y, vec3::up) * AngleAxis(x, vec3::right) * AngleAxis(z, vec3::forward);
}

Vector3 EulerAngles(const Quaternion& qIn) {
    // Inverse of Ry * Rx * Rz: read x from the matrix term that holds sin(x) alone.
    const Quaternion q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]; row 1, col 2 holds -sin(x).
    const float sx = mathf::Clamp(-m[2][1], -1.f, 1.f);
    // The clamp above keeps a rounding error from turning this into NaN.
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 degrees both arguments of each atan2 approach zero and no longer fix y
    // and z.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto deg = [](float r) {
        float d = std::fmod(r * mathf::kRad2Deg, 360.f);
        if (d < 0) d += 360.f;
        // A tiny negative angle plus 360 can round to exactly 360.
        if (d >= 360.f) d -= 360.f;
        return d;
    };
    return {deg(x), deg(y), deg(z)};
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation; flipping one picks the shorter arc.
    Quaternion bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, bb, mathf::Clamp01(t)));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return kIdentity;
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another axis stands in, and then
    // a fixed one.
    if (glm::length(r) < 1e-6f) r = glm::cross(vec3::forward, f);
    if (glm::length(r) < 1e-6f) r = vec3::right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: the rotated x, y and z axes
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.f);
    return 2.f * std::acos(d) * mathf::kRad2Deg;
}

}  // namespace krimble
