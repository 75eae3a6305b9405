#pragma once
// GLSL ES 3.00 sources of the scene programs. The surface and shadow programs come in two
// variants, put together by prefixing "#define SKINNED" (one mesh, its bone palette in uniforms)
// or not (instanced: each instance's matrices, colours and texture placement are attributes).

namespace krimble::gl::shaders {

inline constexpr const char* kVersion = "#version 300 es\n";
inline constexpr const char* kSkinned = "#define SKINNED 1\n";

/// The most joints a skinned draw takes (the uniform budget every ES 3.0 device has).
inline constexpr int kMaxJoints = 32;

// Shared by the surface and shadow vertex programs: the object's world position and normal.
inline constexpr const char* kPlacement = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
#ifdef SKINNED
layout(location = 3) in vec4 aJoints;
layout(location = 4) in vec4 aWeights;
uniform mat4 uPalette[32];
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
uniform vec4 uEmission;
uniform vec4 uUvTransform;
#else
layout(location = 5) in vec4 iModel0;
layout(location = 6) in vec4 iModel1;
layout(location = 7) in vec4 iModel2;
layout(location = 8) in vec4 iModel3;
layout(location = 9) in vec3 iNormal0;
layout(location = 10) in vec3 iNormal1;
layout(location = 11) in vec3 iNormal2;
layout(location = 12) in vec4 iColor;
layout(location = 13) in vec4 iEmission;
layout(location = 14) in vec4 iUvTransform;
#endif

void Place(out vec4 world, out vec3 normal) {
#ifdef SKINNED
    mat4 skin = uPalette[int(aJoints.x)] * aWeights.x + uPalette[int(aJoints.y)] * aWeights.y +
                uPalette[int(aJoints.z)] * aWeights.z + uPalette[int(aJoints.w)] * aWeights.w;
    world = uModel * (skin * vec4(aPosition, 1.0));
    normal = uNormalMatrix * mat3(skin) * aNormal;
#else
    world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    normal = mat3(iNormal0, iNormal1, iNormal2) * aNormal;
#endif
}
)";

// Lit surfaces: colour × texture (or the texture laid over the colour by its alpha), lit in linear
// light by a hemisphere of sky and ground, one key light with a soft terminator and a shadow
// map, and a rim; then a tone curve and sRGB. Unlit surfaces show their colour as given.
inline constexpr const char* kSurfaceVertex = R"(
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vEmission;
out vec4 vShadow;
void main() {
    vec4 world;
    vec3 normal;
    Place(world, normal);
#ifdef SKINNED
    vColor = uColor;
    vEmission = uEmission;
    vec4 uvt = uUvTransform;
#else
    vColor = iColor;
    vEmission = iEmission;
    vec4 uvt = iUvTransform;
#endif
    vWorld = world.xyz;
    vNormal = normal;
    vUv = aUv * uvt.xy + uvt.zw;
    // Pushed out along the normal before the shadow map is read: no acne on surfaces lit at a
    // grazing angle.
    vec3 n = length(normal) > 0.0 ? normalize(normal) : vec3(0.0);
    vShadow = uShadowMatrix * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kSurfaceFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform int uMode;
uniform float uLit;
uniform vec3 uTowardsLight;
uniform vec3 uLightColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uEye;
uniform float uRim;
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform float uExposure;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vEmission;
in vec4 vShadow;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(c, vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(c, vec3(1.0 / 2.2)); }

// Colours pass as they are up to a knee, then roll off smoothly towards white: a bright scene
// stays saturated instead of clipping. The curve is applied to the largest channel and the
// others scaled with it, so no colour changes its hue on the way up.
vec3 Tone(vec3 x) {
    x *= uExposure;
    float m = max(max(x.r, x.g), x.b);
    const float knee = 0.75;
    if (m <= knee) return x;
    float t = knee + (1.0 - knee) * (1.0 - exp(-(m - knee) / (1.0 - knee)));
    return x * (t / m);
}

float Shadow() {
    if (uShadowStrength <= 0.0 || vEmission.a < 0.5) return 1.0;
    vec3 p = vShadow.xyz / vShadow.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Four bilinear comparisons a texel and a half apart: a soft edge of about four texels.
    vec2 t = uShadowTexel * 1.5;
    float s = texture(uShadowMap, vec3(p.xy + vec2(-t.x, -t.y * 0.5), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(t.x, t.y * 0.5), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(-t.x * 0.5, t.y), p.z)) +
              texture(uShadowMap, vec3(p.xy + vec2(t.x * 0.5, -t.y), p.z));
    return mix(1.0, s * 0.25, uShadowStrength);
}

void main() {
    vec4 tex = texture(uTexture, vUv);
    vec4 base = uMode == 1 ? vec4(mix(vColor.rgb, tex.rgb, tex.a), vColor.a) : tex * vColor;
    if (uLit < 0.5) {
        fragColor = base;
        return;
    }
    vec3 albedo = ToLinear(base.rgb);
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    // Half the sphere wraps into the terminator: rounded forms read soft, as in a cartoon.
    float ndl = dot(n, uTowardsLight);
    float direct = smoothstep(-0.25, 0.75, ndl) * Shadow();
    vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
    float rim = pow(1.0 - clamp(dot(n, v), 0.0, 1.0), 3.0) * uRim;
    vec3 lit = albedo * (ambient + uLightColor * direct) + rim * uSky + ToLinear(vEmission.rgb);
    fragColor = vec4(ToSrgb(Tone(lit)), base.a);
}
)";

// Depth only, from the key light.
inline constexpr const char* kShadowVertex = R"(
uniform mat4 uViewProjection;
void main() {
    vec4 world;
    vec3 normal;
    Place(world, normal);
    gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// A depth texture copied texel for texel into the depth buffer of the same size: one triangle
// over the whole target.
inline constexpr const char* kDepthCopyVertex = R"(#version 300 es
void main() {
    vec2 p = vec2(float((gl_VertexID & 1) << 2), float((gl_VertexID & 2) << 1)) - 1.0;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

inline constexpr const char* kDepthCopyFragment = R"(#version 300 es
precision highp float;
precision highp sampler2D;
uniform sampler2D uDepth;
void main() { gl_FragDepth = texelFetch(uDepth, ivec2(gl_FragCoord.xy), 0).r; }
)";

// Batched world geometry: texture × vertex colour, already in world space.
inline constexpr const char* kBatchVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kBatchFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

}  // namespace krimble::gl::shaders
