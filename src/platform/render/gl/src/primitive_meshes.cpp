#include "platform/render/gl/mesh_data.h"

#include <cmath>
#include <utility>
#include <vector>

namespace krimble::gl {
namespace {

constexpr int kSegments = 32;  // around the y axis
constexpr int kRings = 16;     // pole to pole of a sphere; each capsule end gets half

std::uint16_t Push(MeshData& m, const Vector3& p, const Vector3& n, const Vector2& uv) {
    m.vertices.push_back({p, n, uv});
    return static_cast<std::uint16_t>(m.vertices.size() - 1);
}

// A rectangle seen from outside with `right` to the right and `up` upwards.
void AddFace(MeshData& m, const Vector3& centre, const Vector3& normal, const Vector3& right, const Vector3& up) {
    const auto a = Push(m, centre - right - up, normal, {0, 0});
    const auto b = Push(m, centre + right - up, normal, {1, 0});
    const auto c = Push(m, centre + right + up, normal, {1, 1});
    const auto d = Push(m, centre - right + up, normal, {0, 1});
    m.AddTriangle(a, b, c);
    m.AddTriangle(a, c, d);
}

MeshData Box() {
    MeshData m;
    const Vector3 axes[3] = {vec3::right, vec3::up, vec3::forward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.f, -1.f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 up = axis == 1 ? vec3::forward * -sign : vec3::up;
            // right × up points into the face for a viewer outside (left-handed view).
            const Vector3 right = glm::cross(up, -n);
            AddFace(m, n * 0.5f, n, right * 0.5f, up * 0.5f);
        }
    }
    return m;
}

// One point of a profile turned about the y axis: its distance from the axis, its height and
// its normal in the (radial, y) plane.
struct ProfilePoint {
    float radius, y;
    Vector2 normal;
};

MeshData Lathe(const std::vector<ProfilePoint>& profile) {
    MeshData m;
    const float height = profile.front().y - profile.back().y;
    for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
        const ProfilePoint& p0 = profile[k];
        const ProfilePoint& p1 = profile[k + 1];
        if (p0.radius == p1.radius && p0.y == p1.y) continue;  // a crease: the normal changes there
        const auto base = static_cast<std::uint16_t>(m.vertices.size());
        for (const ProfilePoint* p : {&p0, &p1}) {
            for (int j = 0; j <= kSegments; ++j) {
                const float t = static_cast<float>(j) / kSegments;
                const float angle = t * 2.f * mathf::kPi;
                const Vector3 radial{std::cos(angle), 0.f, std::sin(angle)};
                Push(m, radial * p->radius + Vector3(0, p->y, 0),
                     glm::normalize(radial * p->normal.x + Vector3(0, p->normal.y, 0)),
                     {1.f - t, (p->y - profile.back().y) / height});
            }
        }
        for (int j = 0; j < kSegments; ++j) {
            const auto a = static_cast<std::uint16_t>(base + j), b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + kSegments + 1), d = static_cast<std::uint16_t>(c + 1);
            if (p0.radius > 0.f) m.AddTriangle(a, c, b);
            if (p1.radius > 0.f) m.AddTriangle(b, c, d);
        }
    }
    return m;
}

// A half circle of radius r about height `centreY`, from angle `from` to `to` (0 = up).
void AddArc(std::vector<ProfilePoint>& out, float r, float centreY, int steps, float from, float to) {
    for (int i = 0; i <= steps; ++i) {
        const float a = mathf::LerpUnclamped(from, to, static_cast<float>(i) / steps);
        const Vector2 n{std::sin(a), std::cos(a)};
        out.push_back({r * n.x, centreY + r * n.y, n});
    }
}

MeshData Sphere() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0.f, kRings, 0.f, mathf::kPi);
    return Lathe(profile);
}

MeshData Capsule() {
    std::vector<ProfilePoint> profile;
    AddArc(profile, 0.5f, 0.5f, kRings / 2, 0.f, mathf::kPi / 2);
    AddArc(profile, 0.5f, -0.5f, kRings / 2, mathf::kPi / 2, mathf::kPi);
    return Lathe(profile);
}

MeshData Cylinder() {
    const Vector2 up{0, 1}, side{1, 0}, down{0, -1};
    return Lathe({{0, 1, up}, {0.5f, 1, up}, {0.5f, 1, side}, {0.5f, -1, side}, {0.5f, -1, down}, {0, -1, down}});
}

MeshData Plane() {
    MeshData m;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
            Push(m, {u * 10.f - 5.f, 0.f, v * 10.f - 5.f}, vec3::up, {u, v});
        }
    for (int z = 0; z < kCells; ++z)
        for (int x = 0; x < kCells; ++x) {
            const auto a = static_cast<std::uint16_t>(z * (kCells + 1) + x), b = static_cast<std::uint16_t>(a + 1);
            const auto c = static_cast<std::uint16_t>(a + kCells + 1), d = static_cast<std::uint16_t>(c + 1);
            m.AddTriangle(a, b, d);
            m.AddTriangle(a, d, c);
        }
    return m;
}

MeshData Quad() {
    MeshData m;
    AddFace(m, vec3::zero, -vec3::forward, vec3::right * 0.5f, vec3::up * 0.5f);
    return m;
}

// The front of a sphere of diameter 1 (the side facing -z, out to 70 degrees from its pole),
// for a face on a round head: the texture is laid flat on it as a camera looking along +z sees
// it, u to the right and v upwards, its square just inside the cap's rim.
MeshData FaceCap() {
    constexpr float kRim = 70.f * mathf::kDeg2Rad;
    constexpr int kCapRings = 8;
    const float half = 0.5f * std::sin(kRim);  // half the cap's width as seen from the front
    MeshData m;
    auto vertex = [&](int ring, int j) {
        const float theta = kRim * static_cast<float>(ring) / kCapRings;
        const float phi = 2.f * mathf::kPi * static_cast<float>(j) / kSegments;
        const Vector3 n{std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), -std::cos(theta)};
        const Vector3 p = n * 0.5f;
        return Push(m, p, n, {0.5f + p.x / (2.f * half), 0.5f + p.y / (2.f * half)});
    };
    const auto pole = vertex(0, 0);
    std::vector<std::uint16_t> previous(kSegments + 1, pole);
    for (int ring = 1; ring <= kCapRings; ++ring) {
        std::vector<std::uint16_t> current;
        for (int j = 0; j <= kSegments; ++j) current.push_back(vertex(ring, j));
        for (int j = 0; j < kSegments; ++j) {
            if (ring > 1) m.AddTriangle(previous[j], previous[j + 1], current[j + 1]);
            m.AddTriangle(previous[j], current[j + 1], current[j]);
        }
        previous = std::move(current);
    }
    return m;
}

}  // namespace

void MeshData::AddTriangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const MeshVertex &va = vertices[a], &vb = vertices[b], &vc = vertices[c];
    const Vector3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
}

MeshData BuildPrimitive(std::string_view name) {
    if (name == "box") return Box();
    if (name == "sphere") return Sphere();
    if (name == "capsule") return Capsule();
    if (name == "cylinder") return Cylinder();
    if (name == "plane") return Plane();
    if (name == "quad") return Quad();
    if (name == "facecap") return FaceCap();
    return {};
}

}  // namespace krimble::gl
