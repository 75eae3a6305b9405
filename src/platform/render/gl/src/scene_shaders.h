#pragma once
// GLSL ES 3.00 sources of the scene programs.

namespace krimble::gl::shaders {

// Meshes: material colour × main texture, lit by one directional light plus ambient (uLit 1)
// or unlit (uLit 0).
inline constexpr const char* kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kMeshFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform float uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
in vec3 vNormal;
in vec2 vUv;
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    float diffuse = max(dot(normalize(vNormal), uLightDirection), 0.0);
    vec3 light = mix(vec3(1.0), uAmbient + uLightColor * diffuse, uLit);
    fragColor = vec4(base.rgb * light, base.a);
}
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
