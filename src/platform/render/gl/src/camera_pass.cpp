#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "gpu_mesh.h"
#include "world_geometry.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace krimble::gl {
namespace {

constexpr Vector3 kAmbient{0.4f, 0.4f, 0.43f};

// What draws a renderer without a material.
const Material& FallbackMaterial() {
    static const Material m = [] {
        Material f("fallback");
        f.color = {0.8f, 0.8f, 0.8f, 1.f};
        return f;
    }();
    return m;
}

bool IsBlended(const Material& m) { return m.shader == "transparent" || m.shader == "sprite"; }
bool IsLit(const Material& m) { return m.shader != "unlit" && m.shader != "sprite"; }

struct Blended {
    int order;
    float depth;       // along the view axis
    int mesh;          // index into the meshes, or -1
    int range;         // index into the batch ranges, or -1
    int material = 0;  // of the mesh: which of its materials this pass draws with
};

}  // namespace

void GlRenderer::DrawCamera(Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    const Color bg = camera.backgroundColor;
    if (camera.clearFlags == CameraClearFlags::SOLID_COLOR) {
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.clearFlags == CameraClearFlags::DEPTH) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Transform* ct = camera.transform();
    ViewBasis view;
    view.eye = ct->position();
    view.right = ct->rotation() * vec3::right;
    view.up = ct->rotation() * vec3::up;
    view.forward = ct->rotation() * vec3::forward;
    view.orthographic = camera.orthographic;
    const auto seen = [&camera](const Component* c) {
        const int layer = c->gameObject()->layer;
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u);
    };
    const auto depthOf = [&view](const Vector3& p) { return glm::dot(p - view.eye, view.forward); };

    Vector3 towardsLight = -glm::normalize(Euler(50.f, -30.f, 0.f) * vec3::forward);
    Vector3 lightColor{1.f};
    if (const Light* l = scene_.light) {
        towardsLight = -glm::normalize(l->transform()->rotation() * vec3::forward);
        lightColor = Vector3(l->color.r, l->color.g, l->color.b) * l->intensity;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glUseProgram(meshProgram_.id());
    glUniform1i(mu_.texture, 0);
    glUniform3fv(mu_.lightDirection, 1, glm::value_ptr(towardsLight));
    glUniform3fv(mu_.lightColor, 1, glm::value_ptr(lightColor));
    glUniform3fv(mu_.ambient, 1, glm::value_ptr(kAmbient));
    glActiveTexture(GL_TEXTURE0);
    glBindSampler(0, textures_.repeatSampler());

    // A renderer draws its mesh once per material, in order (the built-in and model meshes are
    // one piece each): a later material covers an earlier one, as a face over a head's colour.
    const auto materialOf = [](const MeshItem& item, std::size_t k) -> const Material* {
        const auto& list = item.renderer->sharedMaterials;
        return k < list.size() ? list[k] : nullptr;
    };
    const auto passesOf = [](const MeshItem& item) {
        return std::max<std::size_t>(1, item.renderer->sharedMaterials.size());
    };
    const auto drawMesh = [&](const MeshItem& item, std::size_t k) {
        const Material* mp = materialOf(item, k);
        const Material& mat = mp ? *mp : FallbackMaterial();
        const Matrix4 model = item.renderer->transform()->localToWorldMatrix();
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        // A mirroring scale turns the winding over.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.f ? GL_CCW : GL_CW);
        glUniformMatrix4fv(mu_.mvp, 1, GL_FALSE, glm::value_ptr(viewProjection * model));
        glUniformMatrix3fv(mu_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
        const Vector4 uv{mat.mainTextureScale, mat.mainTextureOffset};
        glUniform4fv(mu_.uvTransform, 1, glm::value_ptr(uv));
        glUniform4f(mu_.color, mat.color.r, mat.color.g, mat.color.b, mat.color.a);
        glUniform1f(mu_.lit, IsLit(mat) ? 1.f : 0.f);
        glBindTexture(GL_TEXTURE_2D, textures_.Get(mat.mainTexture));
        MeshNamed(*item.mesh).Draw();
        ++stats_.meshDraws;
    };

    std::vector<Blended> blended;
    for (std::size_t i = 0; i < scene_.meshes.size(); ++i) {
        const MeshItem& item = scene_.meshes[i];
        if (!seen(item.renderer)) continue;
        for (std::size_t k = 0; k < passesOf(item); ++k) {
            const Material* mp = materialOf(item, k);
            if (mp && IsBlended(*mp))
                blended.push_back({0, depthOf(item.renderer->transform()->position()), static_cast<int>(i), -1,
                                   static_cast<int>(k)});
            else
                drawMesh(item, k);
        }
    }

    batch_.Clear();
    for (SpriteRenderer* s : scene_.sprites)
        if (seen(s)) AddSprite(batch_, *s);
    const GLuint dot = textures_.Get(&particleDot_);
    for (ParticleSystem* p : scene_.particles)
        if (seen(p)) AddParticles(batch_, *p, view, dot);
    for (LineRenderer* l : scene_.lines)
        if (seen(l)) AddLine(batch_, *l, view);
    for (TextMesh* t : scene_.texts)
        if (seen(t)) AddText(batch_, *t, fonts_);
    for (std::size_t r = 0; r < batch_.ranges().size(); ++r) {
        const BatchRange& range = batch_.ranges()[r];
        blended.push_back({range.order, depthOf(range.centre), -1, static_cast<int>(r)});
        stats_.batchQuads += static_cast<int>(range.indexCount / 6);
    }
    std::stable_sort(blended.begin(), blended.end(), [](const Blended& a, const Blended& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });

    if (!blended.empty()) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
        if (!batch_.indices().empty()) UploadBatch();
        GLuint program = 0;
        for (const Blended& b : blended) {
            if (b.mesh >= 0) {
                if (program != meshProgram_.id()) {
                    glUseProgram(program = meshProgram_.id());
                    glEnable(GL_CULL_FACE);
                    glBindSampler(0, textures_.repeatSampler());
                }
                drawMesh(scene_.meshes[static_cast<std::size_t>(b.mesh)], static_cast<std::size_t>(b.material));
                continue;
            }
            if (program != batchProgram_.id()) {
                glUseProgram(program = batchProgram_.id());
                glUniformMatrix4fv(batchViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
                glUniform1i(batchTexture_, 0);
                // Sprites, particles and text are seen from both sides.
                glDisable(GL_CULL_FACE);
                glBindSampler(0, textures_.clampSampler());
                glBindVertexArray(batchVao_);
            }
            const BatchRange& range = batch_.ranges()[static_cast<std::size_t>(b.range)];
            glBindTexture(GL_TEXTURE_2D, range.glTexture ? range.glTexture : textures_.Get(range.texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(range.indexCount), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.firstIndex) * sizeof(std::uint32_t)));
            ++stats_.batchDraws;
        }
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glFrontFace(GL_CCW);
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    CheckErrors("camera pass");
}

}  // namespace krimble::gl
