/*
 * Draws one camera's view of a scene: first a depth map seen from the key light, then the opaque
 * meshes, then blended things from far to near. Collect turns the scene's renderers into draw
 * items, a sort puts them in drawing order, Upload writes one instance record per item, and
 * DrawItems issues runs of equal items as instanced draws. The shadow pass and the camera pass
 * refill the same item lists, order and instance buffer, so one has to finish drawing before the
 * other collects. The shadow matrix that comes out of DrawShadowMap is what DrawCamera hands to
 * the surface programs.
 */
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_scene.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/text_mesh.h"
#include "draw_inputs.h"
#include "gpu_mesh.h"
#include "scene_shaders.h"
#include "world_geometry.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace krimble::gl {
namespace {

// What draws a renderer without a material.
const Material& FallbackMaterial() {
    // Static because draw items keep the address of their material until they are drawn.
    static const Material m = [] {
        Material f("fallback");
        f.color = {0.8f, 0.8f, 0.8f, 1.f};
        return f;
    }();
    return m;
}

// Per instance: model matrix, normal matrix, colour, emission (its alpha: whether shadows fall
// on it) and texture placement: attributes 5 to 14 of the surface and shadow programs.
constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 4;
// 37 floats, so 148 bytes from one instance to the next.
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

// Points the instance attributes at record firstInstance, so that a draw starting at instance 0
// reads from there: for instance 2 the base is 2 * 148 = 296 bytes. Attribute state goes into the
// vertex array bound at the time, so the mesh has to be bound first.
void BindInstances(GLuint buffer, std::size_t firstInstance) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const std::size_t base = firstInstance * static_cast<std::size_t>(kInstanceStride);
    const auto at = [base](std::size_t floats) { return reinterpret_cast<void*>(base + floats * sizeof(float)); };
    const auto attribute = [](GLuint loc, int size, void* offset) {
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, size, GL_FLOAT, GL_FALSE, kInstanceStride, offset);
        // Advances once per instance rather than once per vertex.
        glVertexAttribDivisor(loc, 1);
    };
    // A matrix attribute takes one location per column: 5 to 8 for the model matrix, 9 to 11 for
    // the normal matrix.
    for (GLuint c = 0; c < 4; ++c) attribute(5 + c, 4, at(c * 4));
    for (GLuint c = 0; c < 3; ++c) attribute(9 + c, 3, at(16 + c * 3));
    // The offsets count floats already laid out: 16 + 9 = 25, then 29 and 33. Upload writes the
    // record in this same order.
    attribute(12, 4, at(25));
    attribute(13, 4, at(29));
    attribute(14, 4, at(33));
}

// Enabled arrays are remembered by the vertex array, so a mesh drawn instanced earlier still has
// them on when DrawSkinned, which passes these values as uniforms, binds it.
void UnbindInstances() {
    for (GLuint loc = 5; loc <= 14; ++loc) glDisableVertexAttribArray(loc);
}

// Tests, for each plane, only the box corner lying farthest along the plane's normal: if even that
// one is behind, the whole box is. With plane (1, 0, 0, 1) and max.x = -2 the sum is -1, so the
// box is out. A box near a frustum corner can pass without being in view, which costs a draw but
// never loses a visible mesh.
bool Overlaps(const Vector4 (&planes)[6], const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 far{p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y, p.z > 0 ? b.max.z : b.min.z};
        if (p.x * far.x + p.y * far.y + p.z * far.z + p.w < 0) return false;
    }
    return true;
}

// Sort key of an opaque item: the program, the texture, the mesh and the submesh, so that runs
// of equal keys draw as one instanced call and state changes are few. Skinned meshes (the
// characters) come first: they stand in front of the room, and what they hide of it then fails
// the depth test before it is shaded rather than being shaded and drawn over.
std::uint64_t KeyOf(bool skinned, bool decal, bool lit, GLuint texture, std::uint32_t mesh, std::uint32_t submesh) {
    // From the top: bit 61 not skinned, 60 decal, 59 lit, 35 to 58 texture, 15 to 34 mesh, 0 to 14
    // submesh. A lit static mesh 2 with texture 3 and submesh 1 gives 1<<61 | 1<<59 | 3<<35 |
    // 2<<15 | 1. DrawItems draws a whole run with its first item's mesh and texture, so whatever
    // is not per instance has to be told apart here.
    return (std::uint64_t{!skinned} << 61) | (std::uint64_t{decal} << 60) | (std::uint64_t{lit} << 59) |
           ((std::uint64_t{texture} & 0xFFFFFF) << 35) | ((std::uint64_t{mesh} & 0xFFFFF) << 15) | (submesh & 0x7FFF);
}
// Later material slots of a built-in mesh cover earlier ones (a face over a head): those draw
// after everything else, in the order they were listed.
constexpr std::uint64_t kLate = std::uint64_t{1} << 62;

}  // namespace

// Takes the planes from the rows of the matrix, in the order left, right, bottom, top, near, far,
// from the clip rule -w <= x, y, z <= w. A point is inside where the plane's sum is not negative;
// the identity gives (1, 0, 0, 1) first, meaning x >= -1. The planes are not normalised, so their
// sums serve for their sign, not as distances.
void FrustumPlanes(const Matrix4& m, Vector4 (&out)[6]) {
    // glm indexes columns; transposed, t[i] is row i of m.
    const glm::mat4 t = glm::transpose(m);
    out[0] = t[3] + t[0];
    out[1] = t[3] - t[0];
    out[2] = t[3] + t[1];
    out[3] = t[3] - t[1];
    out[4] = t[3] + t[2];
    out[5] = t[3] - t[2];
}

// Refills items_ (opaque) and blended_ with what the mask and the planes let through. With casters
// set it gathers for the shadow map instead: blended materials and those that cast no shadow are
// dropped, and culled meshes are not counted. Without an engine both lists end up empty.
void GlRenderer::Collect(int mask, const Vector4 (&planes)[6], const Vector3& eye, const Vector3& forward, bool casters) {
    items_.clear();
    blended_.clear();
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    RenderScene& scene = e->Module<RenderScene>();
    // A mask of 5 (binary 101) shows layers 0 and 2. The range check keeps the shift within the 32
    // bits, and the unsigned cast lets layer 31 use the sign bit.
    const auto seen = [mask](const Component* c) {
        const int layer = c->gameObject()->layer;
        return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u);
    };
    std::uint64_t late = 0;
    // Out of view is left out before a model's mesh is uploaded, so that what is never seen is
    // never read.
    const auto add = [&](Renderer* r, const std::string& name, const ModelMesh* model, SkinnedMeshRenderer* skinned,
                         const std::vector<int>* picked, const Matrix4& world, const Bounds* posed, bool receive) {
        const Bounds local = model ? model->bounds : BuiltinMesh(name).bounds();
        // A posed mesh brings bounds already in world space, since its joints can carry it outside
        // the box of its resting shape.
        const Bounds bounds = posed ? *posed : TransformBounds(local, world);
        if (!Overlaps(planes, bounds)) {
            if (!casters) ++stats_.culled;
            return;
        }
        const GpuMesh* gpu = model ? ModelGpuMesh(*model) : &BuiltinMesh(name);
        if (!gpu) return;
        const GpuMesh& mesh = *gpu;
        const auto& slots = r->sharedMaterials;
        // No picks means every submesh, in order; a built-in mesh takes no picks at all.
        if (!model || (picked && picked->empty())) picked = nullptr;
        // A built-in mesh is drawn once per material slot and at least once, so that one without
        // materials still shows in the fallback.
        const std::size_t passes = picked ? picked->size() : model ? mesh.submeshes() : std::max<std::size_t>(1, slots.size());
        // Distance along the view direction to the middle of the bounds; DrawBlended sorts by it.
        const float depth = glm::dot(bounds.center() - eye, forward);
        for (std::size_t k = 0; k < passes; ++k) {
            // A submesh the renderer picks that the mesh lacks was reported when the scene loaded.
            const std::size_t sub = picked ? static_cast<std::size_t>(std::max(0, (*picked)[k])) : k;
            if (model && sub >= mesh.submeshes()) continue;
            // Slots go by pass, not by submesh: with picks {2, 0}, slot 0 dresses submesh 2. An
            // empty slot falls back to the model's own material for that submesh, then to the
            // fallback.
            const Material* mp = k < slots.size() ? slots[k] : nullptr;
            if (!mp && model && sub < model->materials.size()) mp = model->materials[sub];
            const Material& mat = mp ? *mp : FallbackMaterial();
            Item item;
            item.mesh = &mesh;
            item.submesh = static_cast<std::uint32_t>(model ? sub : 0);
            item.material = &mat;
            item.renderer = r;
            item.skinned = skinned;
            item.model = world;
            item.bounds = bounds;
            item.depth = depth;
            item.receiveShadows = receive;
            item.pass = static_cast<std::uint32_t>(k);
            if (IsBlended(mat)) {
                if (!casters) blended_.push_back(item);
                continue;
            }
            if (casters && !CastsShadow(mat)) continue;
            // Depth does not depend on the texture in the key, so casters leave it at 0 and meshes
            // that differ only in texture share one instanced draw.
            const GLuint texture = casters ? 0 : textures_.Get(mat.mainTexture);
            // The running number makes each late key unique and rising, which keeps the listed
            // order through the sort and keeps late items out of shared runs.
            item.key = !model && k > 0 ? kLate | late++
                                       : KeyOf(skinned != nullptr, mat.shader == "decal", IsLit(mat), texture, mesh.id, item.submesh);
            items_.push_back(item);
        }
    };
    for (MeshRenderer* m : scene.All<MeshRenderer>()) {
        if (m->IsDestroyed() || !seen(m) || (casters && !m->castShadows)) continue;
        add(m, m->mesh, m->modelMesh(), nullptr, &m->submeshes, m->transform()->localToWorldMatrix(), nullptr,
            m->receiveShadows);
    }
    for (SkinnedMeshRenderer* s : scene.All<SkinnedMeshRenderer>()) {
        if (s->IsDestroyed() || !seen(s)) continue;
        const ModelMesh* model = s->modelMesh();
        // Only a skinned item with a non-empty palette is marked as skinned, because DrawSkinned
        // reads palette[0]. Any other is drawn like a static mesh at its transform.
        const bool posed = model && model->skin && !s->palette().empty();
        add(s, s->mesh, model, posed ? s : nullptr, nullptr, s->transform()->localToWorldMatrix(),
            posed ? &s->worldBounds() : nullptr, true);
    }
}

void GlRenderer::SortAndUpload(bool withBlended) {
    // Opaque items by key; blended ones keep the order they are drawn in.
    order_.resize(items_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    // Sorts indices rather than the items themselves; stable, so items with equal keys stay in the
    // order they were collected.
    std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) { return items_[a].key < items_[b].key; });
    Upload(withBlended);
}

// Orders the moving items before the still ones, each group by key, and returns how many are
// moving: flags moving, still, moving give 2, so [0, 2) moves and the rest is still. The still
// flags must be set before the call. Nothing is uploaded here, so Upload has to follow before
// DrawItems.
std::size_t GlRenderer::SortByStill() {
    order_.resize(items_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(order_.begin(), order_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const Item &x = items_[a], &y = items_[b];
        return x.still != y.still ? !x.still : x.key < y.key;
    });
    std::size_t moving = 0;
    while (moving < order_.size() && !items_[order_[moving]].still) ++moving;
    return moving;
}

void GlRenderer::Upload(bool withBlended) {
    // Every instance, opaque (in the order drawn) then blended, in one upload.
    const std::size_t blended = withBlended ? blended_.size() : 0;
    // Blended item i sits at slot blendedBase_ + i, whatever order DrawBlended later draws it in.
    blendedBase_ = order_.size();
    instances_.resize((order_.size() + blended) * kInstanceFloats);
    const auto write = [this](const Item& item, std::size_t slot) {
        float* f = &instances_[slot * kInstanceFloats];
        std::memcpy(f, glm::value_ptr(item.model), 16 * sizeof(float));
        // The inverse transpose keeps normals square to their surface under uneven scale: a scale
        // of 2 along x multiplies a normal's x by 0.5.
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
        std::memcpy(f + 16, glm::value_ptr(normal), 9 * sizeof(float));
        const Material& m = *item.material;
        const float values[12] = {m.color.r, m.color.g, m.color.b, m.color.a, m.emission.r, m.emission.g, m.emission.b,
                                  item.receiveShadows ? 1.f : 0.f, m.mainTextureScale.x, m.mainTextureScale.y,
                                  m.mainTextureOffset.x, m.mainTextureOffset.y};
        std::memcpy(f + 25, values, sizeof values);
    };
    // Skinned items get a record too, though their draw does not read it, so that the position in
    // order_ and the instance number stay the same.
    for (std::size_t i = 0; i < order_.size(); ++i) write(items_[order_[i]], i);
    for (std::size_t i = 0; i < blended; ++i) write(blended_[i], blendedBase_ + i);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)), instances_.data(), GL_STREAM_DRAW);
}

// Works out the light's view for the part of the camera's view that gets shadows. Returns false,
// leaving fit untouched, when there is no shadow framebuffer or no key light that casts shadows
// with a strength above zero.
bool GlRenderer::FitShadow(const Camera& camera, float aspect, ShadowFit& fit) const {
    const Light* l = key_.light;
    if (!shadowFramebuffer_ || !l || !l->shadows || l->shadowStrength <= 0.f) return false;
    // The slice of the view that gets shadows, held in a sphere: the sphere's size does not
    // change as the camera turns, and its centre is snapped to whole texels of the map, so the
    // shadows' edges hold still while the camera moves.
    const float n = std::max(camera.nearClipPlane, 0.01f);
    // At least 0.1 beyond the near distance, so that the slice never has zero or negative depth.
    const float f = std::max(n + 0.1f, std::min(camera.farClipPlane, n + kShadowDistance));
    const float ty = camera.orthographic ? 0.f : std::tan(camera.fieldOfView * 0.5f * mathf::kDeg2Rad);
    // The squared distance of a view corner from the axis at depth 1; at depth z the corner lies z
    // * sqrt(k2) off the axis.
    const float k2 = ty * ty * (1.f + aspect * aspect);
    // The point on the axis equally far from the near and far corners. For n = 1, f = 9 and k2 =
    // 0.25, d is 6.25 and r is sqrt(2.75 * 2.75 + 81 * 0.25), about 5.27; the near corners give
    // the same.
    float d = 0.5f * (f + n) * (1.f + k2), r = 0.f;
    // In a wide view that point falls beyond the far plane. The sphere round the far rectangle's
    // centre then holds the whole slice and is the smallest that does: for n = 1, f = 11 and k2 =
    // 2, d would be 18 and becomes 11.
    if (d >= f) {
        d = f;
        r = f * std::sqrt(k2);
    } else {
        r = std::sqrt((f - d) * (f - d) + f * f * k2);
    }
    if (camera.orthographic) {
        // The slice is a box here, so the sphere sits at its middle and r is half its diagonal.
        const float h = camera.orthographicSize;
        d = 0.5f * (n + f);
        r = std::sqrt(0.25f * (f - n) * (f - n) + h * h * (1.f + aspect * aspect));
    }
    const Transform* ct = camera.transform();
    const Vector3 centre = ct->position() + ct->rotation() * vec3::forward * d;
    const Quaternion toLight = glm::inverse(glm::normalize(l->transform()->rotation()));
    // The centre is turned into the light's axes before it is snapped, because the map's texels
    // line up with those axes.
    Vector3 c = toLight * centre;
    const float texel = 2.f * r / static_cast<float>(kShadowMapSize);
    // Floor rather than truncation, so the steps are even across zero: with a texel of 0.01, 1.237
    // becomes 1.23 and -1.237 becomes -1.24.
    c.x = std::floor(c.x / texel) * texel;
    c.y = std::floor(c.y / texel) * texel;
    // Whatever stands between the light and the slice casts into it.
    constexpr float kCasterReach = 20.f;
    const Matrix4 view = glm::translate(Matrix4(1.f), -c) * glm::mat4_cast(toLight);
    // The light looks along +z, so the longer reach at the negative end is the side towards the
    // light.
    const Matrix4 projection = glm::orthoLH_NO(-r, r, -r, r, -r - kCasterReach, r);
    // Takes clip coordinates from -1..1 to the 0..1 of texture lookups and stored depth: -1 * 0.5
    // + 0.5 = 0.
    const Matrix4 bias = glm::translate(Matrix4(1.f), Vector3(0.5f)) * glm::scale(Matrix4(1.f), Vector3(0.5f));
    fit.view = view;
    fit.viewProjection = projection * view;
    fit.shadowMatrix = bias * fit.viewProjection;
    fit.radius = r;
    fit.texel = texel;
    return true;
}

// Brings the shadow map up to date and returns whether there is one to use; shadowMatrix is
// written only then. A redraw leaves the shadow framebuffer and its viewport set, so the caller
// binds its own target before DrawCamera, which sets the viewport but no framebuffer.
bool GlRenderer::DrawShadowMap(Camera& camera, float aspect, Matrix4& shadowMatrix) {
    ShadowFit fit;
    if (!FitShadow(camera, aspect, fit)) return false;
    const Matrix4& lightViewProjection = fit.viewProjection;
    shadowMatrix = fit.shadowMatrix;
    const Transform* ct = camera.transform();
    Vector4 planes[6];
    FrustumPlanes(lightViewProjection, planes);
    Collect(camera.cullingMask, planes, ct->position(), ct->rotation() * vec3::forward, true);
    // The map holds the depth of exactly what it would draw again (a resting room, a still
    // suspect, the same light and view): it is kept as it is.
    if (!ShadowInputsChanged(lightViewProjection)) {
        ++stats_.shadowMapsKept;
        return true;
    }
    // The kept-picture path's record of what this map holds no longer holds.
    background_.frameShadowValid = false;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    // A clear obeys the depth mask, so writing has to be on first.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    // With no casters the cleared map is the right result: nothing in it is nearer than the far
    // end.
    if (items_.empty()) return true;
    SortAndUpload(false);
    DrawCasters(0, order_.size(), lightViewProjection);
    return true;
}

// Draws order_ [begin, end) into the bound depth target. The range must already be sorted and
// uploaded.
void GlRenderer::DrawCasters(std::size_t begin, std::size_t end, const Matrix4& lightViewProjection) {
    BeginShadowPass(lightViewProjection);
    // Counted as shadow draws, not as the frame's mesh draws.
    const int draws = stats_.meshDraws, instances = stats_.meshInstances;
    DrawItems(begin, end, nullptr, &shadow_);
    // DrawItems counts into the mesh totals, so the difference moves over and the totals are put
    // back: from 40 to 46 means 6 shadow draws and meshDraws at 40 again.
    stats_.shadowDraws += stats_.meshDraws - draws;
    stats_.meshDraws = draws;
    stats_.meshInstances = instances;
    EndShadowPass();
}

void GlRenderer::BeginShadowPass(const Matrix4& lightViewProjection) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Both sides cast (walls and cards are open meshes); the offset keeps lit faces off their
    // own depth.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.f, 4.f);
    // Uniforms belong to one program, so both need the matrix before DrawItems switches between
    // them.
    for (const ShadowProgram* p : {&shadow_, &shadowSkinned_}) {
        glUseProgram(p->program.id());
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    }
}

void GlRenderer::EndShadowPass() {
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(0);
    CheckErrors("shadow pass");
}

// Also records the new inputs as drawn, so a caller that gets true has to redraw the map;
// otherwise the next call would report no change over an outdated one.
bool GlRenderer::ShadowInputsChanged(const Matrix4& lightViewProjection) {
    // Everything the shadow pass reads, word for word: the light's matrix, then each caster's
    // mesh, submesh, placement and (skinned) bone palette, in the order they were collected.
    // Compared exactly rather than hashed, so that a change can never pass for no change.
    shadowInputs_.clear();
    const auto add = [this](const void* data, std::size_t bytes) { PutWords(shadowInputs_, data, bytes); };
    add(glm::value_ptr(lightViewProjection), sizeof(Matrix4));
    for (const Item& item : items_) {
        const std::uint32_t head[3] = {item.mesh->id, item.submesh, item.skinned ? 1u : 0u};
        add(head, sizeof head);
        add(glm::value_ptr(item.model), sizeof(Matrix4));
        if (item.skinned) {
            const std::vector<Matrix4>& palette = item.skinned->palette();
            // Limited as in DrawSkinned, so that joints the draw does not send cannot force a
            // redraw.
            const auto joints = static_cast<std::uint32_t>(std::min<std::size_t>(palette.size(), shaders::kMaxJoints));
            add(&joints, sizeof joints);
            add(palette.data(), joints * sizeof(Matrix4));
        }
    }
    const bool changed = !shadowMapDrawn_ || shadowInputs_ != drawnShadowInputs_;
    // Swapping keeps both buffers' memory for the next comparison; the old record is cleared
    // there.
    if (changed) std::swap(shadowInputs_, drawnShadowInputs_);
    shadowMapDrawn_ = true;
    return changed;
}

// Sets what stays the same over a run. The program p must be in use, and the texture goes to the
// active unit, which has to be 0. Static meshes get colour and texture placement from their
// instance records; skinned ones need them as uniforms.
void GlRenderer::SetMaterial(const SurfaceProgram& p, const Material& m, bool skinned) {
    glUniform1i(p.mode, m.shader == "decal" ? 1 : 0);
    glUniform1f(p.lit, IsLit(m) ? 1.f : 0.f);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture));
    if (skinned) {
        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform4f(p.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y);
    }
}

// Draws one posed mesh with its values in uniforms. The matching skinned program must be in use
// and the palette not empty; shadow is read only when surface is null.
void GlRenderer::DrawSkinned(const Item& item, const SurfaceProgram* surface, const ShadowProgram* shadow) {
    const std::vector<Matrix4>& palette = item.skinned->palette();
    const auto count = static_cast<GLsizei>(std::min<std::size_t>(palette.size(), shaders::kMaxJoints));
    const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(item.model)));
    // A negative determinant means the placement mirrors the mesh, which reverses its winding;
    // clockwise is the front otherwise.
    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.f ? GL_CCW : GL_CW);
    item.mesh->Bind();
    UnbindInstances();
    if (surface) {
        SetMaterial(*surface, *item.material, true);
        const Material& m = *item.material;
        glUniform4f(surface->emission, m.emission.r, m.emission.g, m.emission.b, item.receiveShadows ? 1.f : 0.f);
        glUniformMatrix4fv(surface->palette, count, GL_FALSE, glm::value_ptr(palette[0]));
        glUniformMatrix4fv(surface->model, 1, GL_FALSE, glm::value_ptr(item.model));
        glUniformMatrix3fv(surface->normalMatrix, 1, GL_FALSE, glm::value_ptr(normal));
    } else {
        glUniformMatrix4fv(shadow->palette, count, GL_FALSE, glm::value_ptr(palette[0]));
        glUniformMatrix4fv(shadow->model, 1, GL_FALSE, glm::value_ptr(item.model));
    }
    item.mesh->Draw(item.submesh);
    ++stats_.meshDraws;
    ++stats_.meshInstances;
}

// Draws part of order_ with either the surface or the shadow programs. The two pointers only tell
// which pass it is: the static or skinned program is picked per item from the members. Upload must
// have run for the current order_.
void GlRenderer::DrawItems(std::size_t begin, std::size_t end, const SurfaceProgram* surface, const ShadowProgram* shadow) {
    // `order_` [begin, end) indexes items_ sorted by key; their instances were written in that
    // order, instance i of the frame at order position i.
    const SurfaceProgram* statics = surface ? &surface_ : nullptr;
    const SurfaceProgram* skinnedSurface = surface ? &surfaceSkinned_ : nullptr;
    const ShadowProgram* staticShadow = shadow ? &shadow_ : nullptr;
    const ShadowProgram* skinnedShadow = shadow ? &shadowSkinned_ : nullptr;
    GLuint program = 0;
    const auto use = [&program](GLuint id) {
        if (program != id) glUseProgram(program = id);
    };
    for (std::size_t i = begin; i < end;) {
        const Item& first = items_[order_[i]];
        if (first.skinned) {
            use(surface ? skinnedSurface->program.id() : skinnedShadow->program.id());
            DrawSkinned(first, skinnedSurface, skinnedShadow);
            ++i;
            continue;
        }
        // A run of the same mesh, submesh and look (the key says all of it but the colour,
        // which is per instance).
        std::size_t j = i + 1;
        const bool late = (first.key & kLate) != 0;
        while (!late && j < end && items_[order_[j]].key == first.key && !items_[order_[j]].skinned) ++j;
        use(surface ? statics->program.id() : staticShadow->program.id());
        if (surface) SetMaterial(*statics, *first.material, false);
        // Mirrored instances turn their winding over: a run keeps one winding.
        first.mesh->Bind();
        BindInstances(instanceVbo_, i);
        // Cuts the run where the mirroring changes: three equal items of which the last is
        // mirrored become draws of [0, 2) and [2, 3), the second with the instance attributes
        // moved on to record 2.
        std::size_t k = i;
        while (k < j) {
            const bool mirrored = glm::determinant(glm::mat3(items_[order_[k]].model)) < 0.f;
            std::size_t m = k + 1;
            while (m < j && (glm::determinant(glm::mat3(items_[order_[m]].model)) < 0.f) == mirrored) ++m;
            glFrontFace(mirrored ? GL_CCW : GL_CW);
            if (k != i) BindInstances(instanceVbo_, k);
            first.mesh->Draw(first.submesh, static_cast<int>(m - k));
            ++stats_.meshDraws;
            stats_.meshInstances += static_cast<int>(m - k);
            k = m;
        }
        i = j;
    }
    glBindVertexArray(0);
}

// Draws the camera's view into the bound framebuffer. Clear flags other than these two keep both
// the colour and the depth already there.
void GlRenderer::DrawCamera(Camera& camera, int width, int height, const Matrix4& shadowMatrix, bool shadowed) {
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
    const ViewBasis view = ViewFrom(ct->position(), ct->rotation(), camera.orthographic);
    Vector4 planes[6];
    FrustumPlanes(viewProjection, planes);
    Collect(camera.cullingMask, planes, view.eye, view.forward, false);

    // Blended instances go up in the same buffer now, because DrawBlended reads them after the
    // opaque items without another upload.
    SortAndUpload(true);
    SetSurfaceUniforms(camera, viewProjection, shadowMatrix, shadowed);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    // Back to unit 0, where SetMaterial and the batches bind their textures; left on unit 1 they
    // would replace the shadow map.
    glActiveTexture(GL_TEXTURE0);
    BeginOpaque();
    DrawItems(0, order_.size(), &surface_, nullptr);
    DrawBlended(camera, viewProjection, view);
}

void GlRenderer::SetSurfaceUniforms(const Camera& camera, const Matrix4& viewProjection, const Matrix4& shadowMatrix,
                                    bool shadowed) {
    const Vector3 eye = camera.transform()->position();
    const Light* l = key_.light;
    const Light defaults;
    // Without a key light the ambient colours, rim and exposure come from a default light, so the
    // scene still has a look.
    const Light& look = l ? *l : defaults;
    // Approximates the step from display colour to linear light: 0.5 becomes about 0.22.
    const auto linear = [](const Color& c) { return Vector3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)); };
    const Vector3 sky = linear(look.ambientSky), ground = linear(look.ambientGround);
    const float texel = 1.f / static_cast<float>(kShadowMapSize);
    for (const SurfaceProgram* p : {&surface_, &surfaceSkinned_}) {
        glUseProgram(p->program.id());
        glUniformMatrix4fv(p->viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
        glUniformMatrix4fv(p->shadowMatrix, 1, GL_FALSE, glm::value_ptr(shadowMatrix));
        glUniform1f(p->shadowNormalOffset, 0.02f);
        glUniform1i(p->texture, 0);
        glUniform1i(p->shadowMap, 1);
        glUniform3fv(p->towardsLight, 1, glm::value_ptr(key_.towards));
        glUniform3fv(p->lightColor, 1, glm::value_ptr(key_.color));
        glUniform3fv(p->sky, 1, glm::value_ptr(sky));
        glUniform3fv(p->ground, 1, glm::value_ptr(ground));
        glUniform3fv(p->eye, 1, glm::value_ptr(eye));
        glUniform1f(p->rim, look.rim);
        // Zero strength when no map was made for this view, whatever shadowMatrix holds.
        glUniform1f(p->shadowStrength, shadowed ? look.shadowStrength : 0.f);
        glUniform2f(p->shadowTexel, texel, texel);
        glUniform1f(p->exposure, look.exposure);
    }
}

void GlRenderer::BeginOpaque() {
    glBindSampler(0, textures_.repeatSampler());
    glEnable(GL_DEPTH_TEST);
    // Equal depth has to pass: later material slots of a built-in mesh redraw the same triangles
    // over the first.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
}

// Draws blended meshes and the batched sprites, particles, lines and text as one sorted sequence
// over the opaque picture, then resets the state it used. It relies on blended_ and blendedBase_
// from this camera's Collect and Upload.
void GlRenderer::DrawBlended(Camera& camera, const Matrix4& viewProjection, const ViewBasis& view) {
    batch_.Clear();
    const auto seen = [&camera](const Component* c) {
        const int layer = c->gameObject()->layer;
        return !c->IsDestroyed() && layer >= 0 && layer < 32 && ((static_cast<unsigned>(camera.cullingMask) >> layer) & 1u);
    };
    RenderScene& scene = Engine::Current().Module<RenderScene>();
    for (SpriteRenderer* s : scene.All<SpriteRenderer>())
        if (seen(s)) AddSprite(batch_, *s);
    const GLuint dot = textures_.Get(&particleDot_);
    for (ParticleSystem* p : scene.All<ParticleSystem>())
        if (seen(p)) AddParticles(batch_, *p, view, dot);
    for (LineRenderer* l2 : scene.All<LineRenderer>())
        if (seen(l2)) AddLine(batch_, *l2, view);
    for (TextMesh* t : scene.All<TextMesh>())
        if (seen(t)) AddText(batch_, *t, fonts_);

    blendedOrder_.clear();
    // Each entry has either an item or a range index, the other being -1. Meshes count as order 0.
    for (std::size_t i = 0; i < blended_.size(); ++i) blendedOrder_.push_back({0, blended_[i].depth, static_cast<int>(i), -1});
    for (std::size_t r = 0; r < batch_.ranges().size(); ++r) {
        const BatchRange& range = batch_.ranges()[r];
        blendedOrder_.push_back({range.order, glm::dot(range.centre - view.eye, view.forward), -1, static_cast<int>(r)});
        // A quad is two triangles, so six indices.
        stats_.batchQuads += static_cast<int>(range.indexCount / 6);
    }
    // Lower order first, then far to near: (order 0, depth 9), (0, 4), (1, 20) draw in just that
    // sequence, the last one on top despite being farthest.
    std::stable_sort(blendedOrder_.begin(), blendedOrder_.end(), [](const Blended& a, const Blended& b) {
        return a.order != b.order ? a.order < b.order : a.depth > b.depth;
    });

    if (!blendedOrder_.empty()) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        // Alpha has its own factors so that coverage adds up: 0.5 over an opaque 1 stays 1, where
        // the colour factors would give 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Depth is still tested, so opaque meshes hide these, but blended things do not cut holes
        // in one another.
        glDepthMask(GL_FALSE);
        if (!batch_.indices().empty()) UploadBatch();
        GLuint program = 0;
        for (const Blended& b : blendedOrder_) {
            if (b.item >= 0) {
                const Item& item = blended_[static_cast<std::size_t>(b.item)];
                // Set again for each mesh, because a batch range drawn before it turns culling off
                // and binds the clamping sampler.
                glEnable(GL_CULL_FACE);
                glBindSampler(0, textures_.repeatSampler());
                if (item.skinned) {
                    glUseProgram(program = surfaceSkinned_.program.id());
                    DrawSkinned(item, &surfaceSkinned_, nullptr);
                } else {
                    glUseProgram(program = surface_.program.id());
                    SetMaterial(surface_, *item.material, false);
                    glFrontFace(glm::determinant(glm::mat3(item.model)) < 0.f ? GL_CCW : GL_CW);
                    item.mesh->Bind();
                    BindInstances(instanceVbo_, blendedBase_ + static_cast<std::size_t>(b.item));
                    item.mesh->Draw(item.submesh);
                    ++stats_.meshDraws;
                    ++stats_.meshInstances;
                }
                continue;
            }
            // A mesh in between changes program, so the batch state is set again after it; ranges
            // that follow one another skip this.
            if (program != batchProgram_.id()) {
                glUseProgram(program = batchProgram_.id());
                glUniformMatrix4fv(batchViewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
                glUniform1i(batchTexture_, 0);
                // Sprites, particles and text are seen from both sides.
                glDisable(GL_CULL_FACE);
                glBindSampler(0, textures_.clampSampler());
            }
            glBindVertexArray(batchVao_);
            const BatchRange& range = batch_.ranges()[static_cast<std::size_t>(b.range)];
            glBindTexture(GL_TEXTURE_2D, range.glTexture ? range.glTexture : textures_.Get(range.texture));
            // The last argument is a byte offset into the index buffer: first index 12 starts at
            // 48.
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
    // A bound sampler overrides the texture's own filtering and wrapping, so unit 0 is freed for
    // whatever draws next.
    glBindSampler(0, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    CheckErrors("camera pass");
}

}  // namespace krimble::gl
