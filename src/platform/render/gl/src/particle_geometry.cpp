#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "world_geometry.h"
#include "platform/render/particle_system.h"

#include <cmath>

namespace krimble::gl {
namespace {

constexpr float kConeHalfAngle = 25.f * mathf::kDeg2Rad;

// Two numbers in [0, 1) from a particle's serial number: the same particle keeps its path.
Vector2 Scatter(std::int64_t serial) {
    auto x = static_cast<std::uint64_t>(serial) * 0x9E3779B97F4A7C15ull;
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 29;
    return {static_cast<float>(x & 0xFFFFFF) / 16777216.f, static_cast<float>((x >> 24) & 0xFFFFFF) / 16777216.f};
}

}  // namespace

void AddParticles(WorldBatch& batch, ParticleSystem& ps, const ViewBasis& view, std::uint32_t dotTexture) {
    const int n = ps.particleCount();
    if (n <= 0) return;
    const Transform* t = ps.transform();
    const Vector3 origin = t->position();
    const Quaternion rotation = t->rotation();
    const float life = std::max(ps.startLifetime, 1e-3f);
    // The system keeps only how many particles live. Their ages are spread as a steady
    // emission would have left them (newest last); a burst-only system ages them together from
    // the start of its cycle. Serials count emissions by game time so a path survives the
    // death of older particles.
    const float rate = ps.emission.enabled ? ps.emission.rateOverTime : 0.f;
    const auto newest = static_cast<std::int64_t>(std::floor(static_cast<double>(Time::time()) * std::max(rate, 1.f)));
    const float half = ps.startSize * 0.5f;
    const Vector3 right = view.right * half, up = view.up * half;
    batch.BeginRange(nullptr, dotTexture, 0, origin);
    for (int k = 0; k < n; ++k) {
        const int fromNewest = n - 1 - k;
        const float age = rate > 0.f ? std::min(life, static_cast<float>(fromNewest) / rate) : std::min(life, ps.time());
        const Vector2 s = Scatter(rate > 0.f ? newest - fromNewest : k);
        const float angle = s.x * 2.f * mathf::kPi, spread = std::sqrt(s.y) * std::sin(kConeHalfAngle);
        const Vector3 local{spread * std::cos(angle), spread * std::sin(angle), 1.f};
        const Vector3 p = origin + rotation * glm::normalize(local) * (ps.startSpeed * age);
        Color c = ps.startColor;
        c.a *= mathf::Clamp01((life - age) / (0.25f * life));  // fade out over the last quarter
        const std::uint32_t packed = PackColor(c);
        batch.AddQuad({p - right - up, {0, 0}, packed}, {p + right - up, {1, 0}, packed}, {p + right + up, {1, 1}, packed},
                      {p - right + up, {0, 1}, packed});
    }
    batch.EndRange();
}

}  // namespace krimble::gl
