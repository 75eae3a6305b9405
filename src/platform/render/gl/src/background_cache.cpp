// The kept picture of what holds still (see gl_renderer.h): telling still items from moving ones,
// the still casters' own shadow map, and a frame drawn as the kept picture plus what moves.

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gl_renderer.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "draw_inputs.h"
#include "gpu_mesh.h"
#include "scene_shaders.h"
#include "world_geometry.h"

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace krimble::gl {
namespace {

// Frames an item's inputs must hold before it counts as still: one that changes every other
// frame (a blinking light) would otherwise redraw the kept picture each time it stops.
constexpr int kSteadyFrames = 3;
// Frames without use after which the kept picture and its shadow map are let go.
constexpr std::uint64_t kIdleFrames = 300;
// GL_DEPTH_COMPONENT32_OES (OES_depth32).
constexpr GLenum kDepth32Fixed = 0x81A7;

using Rect = PixelRect;

// The pixels of a w x h screen under normalised device coordinates [x0, x1] x [y0, y1], with a
// pixel of margin each side: the rasteriser's coverage rounding never escapes it.
Rect Pixels(float x0, float y0, float x1, float y1, int w, int h) {
    const auto px = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    Rect r;
    r.x0 = std::clamp(static_cast<int>(std::floor(px(x0, w))) - 1, 0, w);
    r.x1 = std::clamp(static_cast<int>(std::ceil(px(x1, w))) + 1, 0, w);
    r.y0 = std::clamp(static_cast<int>(std::floor(px(y0, h))) - 1, 0, h);
    r.y1 = std::clamp(static_cast<int>(std::ceil(px(y1, h))) + 1, 0, h);
    return r;
}

// The pixels a box covers on a screen of w x h, carried there by `toClip`; conservatively the
// whole screen when a corner lies at or behind the eye (its projection would fold over).
Rect ScreenRect(const Bounds& box, const Matrix4& toClip, int w, int h) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int c = 0; c < 8; ++c) {
        const Vector4 p{c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y, c & 4 ? box.max.z : box.min.z, 1.f};
        const Vector4 q = toClip * p;
        if (q.w <= 1e-5f) return {0, 0, w, h};
        x0 = std::min(x0, q.x / q.w);
        x1 = std::max(x1, q.x / q.w);
        y0 = std::min(y0, q.y / q.w);
        y1 = std::max(y1, q.y / q.w);
    }
    return Pixels(x0, y0, x1, y1, w, h);
}

// Joins rectangles where one pass over their union costs no more pixels than a pass over each,
// then the closest pairs until a few are left: each is one more pass over the still items it
// reaches. (Overlapping passes draw the same pixels alike.)
void MergeRects(std::vector<Rect>& rects) {
    constexpr std::size_t kMostRects = 6;
    std::erase_if(rects, [](const Rect& r) { return r.empty(); });
    const auto area = [](const Rect& r) { return static_cast<long>(r.x1 - r.x0) * (r.y1 - r.y0); };
    // First every pair that overlaps and costs nothing joined, in passes over the list; then the
    // cheapest pairs while there are too many.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size();) {
                Rect u = rects[i];
                u.Add(rects[j]);
                if (area(u) <= area(rects[i]) + area(rects[j])) {
                    rects[i] = u;
                    rects[j] = rects.back();
                    rects.pop_back();
                    merged = true;
                } else {
                    ++j;
                }
            }
    }
    while (rects.size() > kMostRects) {
        std::size_t bi = 0, bj = 0;
        long best = 0;
        bool found = false;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                Rect u = rects[i];
                u.Add(rects[j]);
                const long grow = area(u) - area(rects[i]) - area(rects[j]);
                if (!found || grow < best) found = true, best = grow, bi = i, bj = j;
            }
        if (!found) break;
        rects[bi].Add(rects[bj]);
        rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

// A convex solid by its faces, cut down plane by plane; only the corners that are left matter
// (their screen rectangle), but each cut needs the faces to find them.
class Solid {
public:
    /// Starts again as `box` (keeping the storage).
    void Reset(const Bounds& box) {
        faces_.resize(6);
        const auto corner = [&box](int c) {
            return Vector3{c & 1 ? box.max.x : box.min.x, c & 2 ? box.max.y : box.min.y, c & 4 ? box.max.z : box.min.z};
        };
        static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
        for (int f = 0; f < 6; ++f) faces_[f].assign({corner(kFaces[f][0]), corner(kFaces[f][1]), corner(kFaces[f][2]), corner(kFaces[f][3])});
    }
    /// Keeps the part where dot(plane.xyz, p) + plane.w >= 0.
    void Cut(const Vector4& plane) {
        const auto side = [&plane](const Vector3& p) { return plane.x * p.x + plane.y * p.y + plane.z * p.z + plane.w; };
        cap_.clear();
        std::size_t kept = 0;
        for (std::size_t f = 0; f < faces_.size(); ++f) {
            const std::vector<Vector3>& face = faces_[f];
            out_.clear();
            for (std::size_t i = 0; i < face.size(); ++i) {
                const Vector3& a = face[i];
                const Vector3& b = face[(i + 1) % face.size()];
                const float sa = side(a), sb = side(b);
                if (sa >= 0) out_.push_back(a);
                if ((sa >= 0) != (sb >= 0)) {
                    const Vector3 x = a + (b - a) * (sa / (sa - sb));
                    out_.push_back(x);
                    cap_.push_back(x);
                }
            }
            // Face f is read whole by now, so the kept ones can take its slot or an earlier one.
            if (out_.size() >= 3) faces_[kept++].assign(out_.begin(), out_.end());
        }
        faces_.resize(kept);
        if (cap_.size() >= 3) {
            // The new face: its corners in turn about their centre, in the plane.
            Vector3 centre{0};
            for (const Vector3& p : cap_) centre += p;
            centre /= static_cast<float>(cap_.size());
            const Vector3 n{plane.x, plane.y, plane.z};
            const Vector3 u = glm::normalize(glm::abs(n.x) < 0.9f ? glm::cross(n, Vector3{1, 0, 0}) : glm::cross(n, Vector3{0, 1, 0}));
            const Vector3 v = glm::cross(n, u);
            // By a pseudo-angle (0 to 4 round the turn, in the same order as the angle).
            const auto turn = [&](const Vector3& p) {
                const float x = glm::dot(p - centre, u), y = glm::dot(p - centre, v);
                const float d = std::abs(x) + std::abs(y);
                if (d <= 0.f) return 0.f;
                return y >= 0.f ? (x >= 0.f ? y / d : 2.f - y / d) : (x < 0.f ? 2.f - y / d : 4.f + y / d);
            };
            std::sort(cap_.begin(), cap_.end(), [&](const Vector3& a, const Vector3& b) { return turn(a) < turn(b); });
            faces_.resize(faces_.size() + 1);
            faces_.back().assign(cap_.begin(), cap_.end());
        }
    }
    bool empty() const { return faces_.empty(); }
    /// The pixels the solid covers, carried to the screen by `toClip` (all of it in front of
    /// the eye: cut by the view's planes first).
    Rect OnScreen(const Matrix4& toClip, int w, int h) const {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const auto& face : faces_)
            for (const Vector3& p : face) {
                const Vector4 q = toClip * Vector4(p, 1.f);
                if (q.w <= 1e-6f) return {0, 0, w, h};
                x0 = std::min(x0, q.x / q.w);
                x1 = std::max(x1, q.x / q.w);
                y0 = std::min(y0, q.y / q.w);
                y1 = std::max(y1, q.y / q.w);
            }
        if (faces_.empty()) return {};
        return Pixels(x0, y0, x1, y1, w, h);
    }

private:
    std::vector<std::vector<Vector3>> faces_;
    std::vector<Vector3> out_, cap_;
};

bool Intersect(const Bounds& a, const Bounds& b, Bounds& out) {
    out.min = glm::max(a.min, b.min);
    out.max = glm::min(a.max, b.max);
    return out.min.x <= out.max.x && out.min.y <= out.max.y && out.min.z <= out.max.z;
}


}  // namespace

void GlRenderer::Classify() {
    std::vector<std::uint32_t> now;
    for (Item& item : items_) {
        Track& t = tracks_[TrackKey{item.renderer, item.pass}];
        item.track = &t;
        if (t.frame != frame_) {
            // Everything the item's draw reads, word for word, compared exactly with the frame
            // before: a change can never pass for no change.
            std::swap(now, scratchInputs_);
            now.clear();
            const Material& m = *item.material;
            const std::uint32_t head[6] = {item.mesh->id, item.submesh, item.skinned ? 1u : 0u, item.receiveShadows ? 1u : 0u,
                                           m.shader == "decal" ? 1u : 0u, IsLit(m) ? 1u : 0u};
            PutWords(now, head);
            PutWords(now, &item.material, sizeof item.material);
            PutWords(now, &m.mainTexture, sizeof m.mainTexture);
            const std::uint64_t texture[2] = {m.mainTexture ? m.mainTexture->serial() : 0, m.mainTexture ? m.mainTexture->version() : 0};
            PutWords(now, texture);
            const float look[11] = {m.color.r,           m.color.g,           m.color.b,            m.color.a,
                                    m.emission.r,        m.emission.g,        m.emission.b,         m.mainTextureScale.x,
                                    m.mainTextureScale.y, m.mainTextureOffset.x, m.mainTextureOffset.y};
            PutWords(now, look);
            PutWords(now, glm::value_ptr(item.model), sizeof(Matrix4));
            if (item.skinned) {
                const std::vector<Matrix4>& palette = item.skinned->palette();
                const auto joints = static_cast<std::uint32_t>(std::min<std::size_t>(palette.size(), shaders::kMaxJoints));
                PutWords(now, joints);
                PutWords(now, palette.data(), joints * sizeof(Matrix4));
            }
            const bool same = t.frame + 1 == frame_ && now == t.inputs;
            t.steady = same ? std::min(t.steady + 1, kSteadyFrames) : 0;
            // What a camera draws into a texture changes without its inputs changing.
            if (dynamic_cast<const RenderTexture*>(m.mainTexture)) t.steady = 0;
            std::swap(now, t.inputs);
            std::swap(now, scratchInputs_);
            t.frame = frame_;
        }
        item.still = t.steady >= kSteadyFrames;
    }
}

bool GlRenderer::BackgroundUsable(const Camera& camera, int width, int height) {
    if (camera.clearFlags != CameraClearFlags::SOLID_COLOR || width <= 0 || height <= 0) return false;
    // Nothing can be still yet in the first frames: they are drawn in full, so that the kept
    // picture's targets are not made, nor its draws prepared by the GL, while the game starts.
    if (frame_ <= static_cast<std::uint64_t>(kSteadyFrames)) return false;
    Background& b = background_;
    if (!b.checked) {
        b.checked = true;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        GLint samples = 0, depthBits = 0, stencilBits = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
        glGetIntegerv(GL_DEPTH_BITS, &depthBits);
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
        // The copy onto the screen must match the window's depth format exactly, and cannot go
        // into a multisampled window.
        const char* why = nullptr;
        if (samples > 0) why = "the window is multisampled";
        else if (depthBits == 24 && stencilBits == 8) b.depthFormat = GL_DEPTH24_STENCIL8;
        else if (depthBits == 24 && stencilBits == 0) b.depthFormat = GL_DEPTH_COMPONENT24;
        else if (depthBits == 16 && stencilBits == 0) b.depthFormat = GL_DEPTH_COMPONENT16;
        else if (depthBits == 32) {
            // 32 bits are a float, or (the software GL's windows) fixed point, which ES knows
            // only by its extension's name.
            GLint type = GL_NONE;
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &type);
            if (type == GL_FLOAT) b.depthFormat = stencilBits == 8 ? GL_DEPTH32F_STENCIL8 : GL_DEPTH_COMPONENT32F;
            else if (stencilBits == 0) b.depthFormat = kDepth32Fixed;
            else why = "the window's depth buffer has no matching format";
        } else why = "the window's depth buffer has no matching format";
        // Up to 24 bits a depth goes through a float and back unchanged; 32 may come back 2^-25
        // of the range off, 128 of its steps: the still items drawn again are pulled 1024 nearer.
        b.redrawNearer = depthBits > 24 ? 1024.f : 0.f;
        b.depthMask = GL_DEPTH_BUFFER_BIT | (stencilBits > 0 ? GL_STENCIL_BUFFER_BIT : 0u);
        b.usable = why == nullptr;
        if (why) Log::Info("GL: every frame is drawn in full ({}; depth {} bits, stencil {})", why, depthBits, stencilBits);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    return b.usable;
}

void GlRenderer::CopyDepth(GLuint from, const PixelRect& where) {
    if (where.empty()) return;
    if (!depthCopy_.valid()) {
        depthCopy_.Build("depth copy", shaders::kDepthCopyVertex, shaders::kDepthCopyFragment);
        depthCopySource_ = depthCopy_.Uniform("uDepth");
        // Read as plain values, texel by texel, whatever comparison the texture itself asks for.
        glGenSamplers(1, &depthCopySampler_);
        glSamplerParameteri(depthCopySampler_, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glSamplerParameteri(depthCopySampler_, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glSamplerParameteri(depthCopySampler_, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    }
    // A draw rather than a blit: the software GL copies a blit at once on this thread, waiting
    // for every frame in flight that reads the map, where a draw just joins the queue.
    glUseProgram(depthCopy_.id());
    glUniform1i(depthCopySource_, 2);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, from);
    glBindSampler(2, depthCopySampler_);
    glEnable(GL_SCISSOR_TEST);
    glScissor(where.x0, where.y0, where.x1 - where.x0, where.y1 - where.y0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindVertexArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glBindSampler(2, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glUseProgram(0);
}

void GlRenderer::FreeBackground() {
    if (depthCopySampler_) glDeleteSamplers(1, &depthCopySampler_);
    depthCopySampler_ = 0;
    Background& b = background_;
    if (b.framebuffer) glDeleteFramebuffers(1, &b.framebuffer);
    if (b.color) glDeleteRenderbuffers(1, &b.color);
    if (b.depth) glDeleteRenderbuffers(1, &b.depth);
    if (b.depthTexture) glDeleteTextures(1, &b.depthTexture);
    if (b.shadowFramebuffer) glDeleteFramebuffers(1, &b.shadowFramebuffer);
    if (b.shadowTexture) glDeleteTextures(1, &b.shadowTexture);
    b.framebuffer = b.color = b.depth = b.depthTexture = b.shadowFramebuffer = b.shadowTexture = 0;
    b.width = b.height = 0;
    b.valid = b.shadowValid = b.frameShadowValid = false;
    b.drawn = {};
    b.drawnShadow = {};
}

bool GlRenderer::DrawWithBackground(Camera& camera, int w, int h) {
    Background& b = background_;
    b.lastUsed = frame_;
    if (!b.framebuffer || b.width != w || b.height != h) {
        if (b.framebuffer) glDeleteFramebuffers(1, &b.framebuffer);
        if (b.color) glDeleteRenderbuffers(1, &b.color);
        if (b.depth) glDeleteRenderbuffers(1, &b.depth);
        if (b.depthTexture) glDeleteTextures(1, &b.depthTexture);
        b.depth = b.depthTexture = 0;
        glGenRenderbuffers(1, &b.color);
        glBindRenderbuffer(GL_RENDERBUFFER, b.color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &b.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, b.color);
        const GLenum depthAttachment = (b.depthMask & GL_STENCIL_BUFFER_BIT) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        if (b.depthFormat == kDepth32Fixed) {
            // ES has no sized 32-bit fixed-point depth renderbuffer; the unsized texture of 32-bit
            // words is the same format.
            glGenTextures(1, &b.depthTexture);
            glBindTexture(GL_TEXTURE_2D, b.depthTexture);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT, w, h, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
            glBindTexture(GL_TEXTURE_2D, 0);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, b.depthTexture, 0);
        } else {
            glGenRenderbuffers(1, &b.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, b.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, b.depthFormat, w, h);
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, depthAttachment, GL_RENDERBUFFER, b.depth);
        }
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        b.width = w;
        b.height = h;
        b.valid = false;
        if (!complete) {
            Log::Info("GL: every frame is drawn in full (no framebuffer for the kept background)");
            b.usable = false;
            FreeBackground();
            return false;
        }
    }
    if (!b.shadowFramebuffer) {
        MakeShadowMap(b.shadowTexture, b.shadowFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        b.shadowValid = false;
    }

    const Matrix4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const Transform* ct = camera.transform();
    const ViewBasis view = ViewFrom(ct->position(), ct->rotation(), camera.orthographic);

    // Shadows: the still casters' map is kept while they and the light hold still; the map the
    // frame reads is a copy of it with the moving casters added.
    ShadowFit fit;
    const bool shadowed = FitShadow(camera, static_cast<float>(w) / static_cast<float>(h), fit);
    GLuint shadowMap = shadowTexture_;
    // Where the moving casters' shadows may fall, in the light's view: their boxes, grown by the
    // reach of the soft-shadow taps and the normal offset, swept away from the light to the
    // map's far end.
    sweeps_.clear();
    if (shadowed) {
        Vector4 planes[6];
        FrustumPlanes(fit.viewProjection, planes);
        Collect(camera.cullingMask, planes, view.eye, view.forward, true);
        Classify();
        const std::size_t moving = SortByStill();
        Upload(false);
        b.shadowInputs.clear();
        PutWords(b.shadowInputs, glm::value_ptr(fit.viewProjection), sizeof(Matrix4));
        for (std::size_t i = moving; i < order_.size(); ++i) {
            const Track& t = *items_[order_[i]].track;
            b.shadowInputs.insert(b.shadowInputs.end(), t.inputs.begin(), t.inputs.end());
        }
        if (!b.shadowValid || b.shadowInputs != b.drawnShadow) {
            std::swap(b.shadowInputs, b.drawnShadow);
            b.shadowValid = true;
            ++b.shadowGeneration;
            ++stats_.stillShadowMapsDrawn;
            glBindFramebuffer(GL_FRAMEBUFFER, b.shadowFramebuffer);
            glViewport(0, 0, kShadowMapSize, kShadowMapSize);
            glDepthMask(GL_TRUE);
            glClear(GL_DEPTH_BUFFER_BIT);
            DrawCasters(moving, order_.size(), fit.viewProjection);
        } else if (moving == 0) {
            ++stats_.shadowMapsKept;
        }
        if (moving == 0) {
            shadowMap = b.shadowTexture;
        } else {
            // Kept too while the moving casters happen to hold still (one that just stopped).
            b.frameShadowInputs.clear();
            PutWords(b.frameShadowInputs, b.shadowGeneration);
            for (std::size_t i = 0; i < moving; ++i) {
                const Track& t = *items_[order_[i]].track;
                b.frameShadowInputs.insert(b.frameShadowInputs.end(), t.inputs.begin(), t.inputs.end());
            }
            if (!b.frameShadowValid || b.frameShadowInputs != b.drawnFrameShadow) {
                // The map holds the still casters' depth plus last frame's moving casters inside
                // b.frameTexels: only that part is put back from the still map (the whole of it
                // when the still map changed or another pass drew here), then the moving casters
                // are drawn in.
                const Rect whole{0, 0, kShadowMapSize, kShadowMapSize};
                const bool base = b.frameShadowValid && b.frameGeneration == b.shadowGeneration;
                Rect now;
                for (std::size_t i = 0; i < moving; ++i) now.Add(ScreenRect(items_[order_[i]].bounds, fit.viewProjection, kShadowMapSize, kShadowMapSize));
                std::swap(b.frameShadowInputs, b.drawnFrameShadow);
                glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
                glViewport(0, 0, kShadowMapSize, kShadowMapSize);
                CopyDepth(b.shadowTexture, base ? b.frameTexels : whole);
                DrawCasters(0, moving, fit.viewProjection);
                b.frameShadowValid = true;
                b.frameGeneration = b.shadowGeneration;
                b.frameTexels = now;
                // The full path's record of what its map holds no longer holds.
                shadowMapDrawn_ = false;
            } else {
                ++stats_.shadowMapsKept;
            }
            const float reach = 4.f * fit.texel + 0.05f;
            const auto sweepFrom = [&](const Bounds& world) {
                Bounds sweep = TransformBounds(world, fit.view);
                sweep.min -= Vector3(reach);
                sweep.max.x += reach;
                sweep.max.y += reach;
                sweep.max.z = std::max(sweep.max.z, fit.radius) + reach;
                sweeps_.push_back(sweep);
            };
            for (std::size_t i = 0; i < moving; ++i) {
                const Item& item = items_[order_[i]];
                // A bending body is boxed joint by joint, much closer than its culling box.
                const std::vector<Matrix4>* palette = item.skinned ? &item.skinned->palette() : nullptr;
                const auto& joints = item.mesh->jointBoxes();
                bool close = palette && !joints.empty();
                Bounds box;
                for (std::size_t k = 0; close && k < joints.size(); ++k) {
                    if (joints[k].joint >= palette->size()) {
                        close = false;
                        break;
                    }
                    const Bounds b = TransformBounds(joints[k].box, item.model * (*palette)[joints[k].joint]);
                    box = k == 0 ? b : Bounds{glm::min(box.min, b.min), glm::max(box.max, b.max)};
                }
                sweepFrom(close ? box : item.bounds);
            }
        }
    }

    Vector4 planes[6];
    FrustumPlanes(viewProjection, planes);
    Collect(camera.cullingMask, planes, view.eye, view.forward, false);
    Classify();
    const std::size_t moving = SortByStill();
    const std::size_t still = order_.size();

    // The rectangle of the screen where still surfaces may take a moving caster's shadow, and the
    // still items drawn again inside it (every one that reaches into it, in their usual order, so
    // that what lies over what, a face over a head, comes out as in a full draw).
    rects_.clear();
    redraws_.clear();
    if (!sweeps_.empty()) {
        Vector4 frustum[6];
        FrustumPlanes(viewProjection, frustum);
        const glm::mat4 fromLight = glm::transpose(fit.view);
        Solid solid;
        for (std::size_t i = moving; i < still; ++i) {
            const Item& item = items_[order_[i]];
            if (!item.receiveShadows || !IsLit(*item.material)) continue;
            const Bounds inLight = TransformBounds(item.bounds, fit.view);
            const std::size_t first = rects_.size();
            for (const Bounds& sweep : sweeps_) {
                // The part of the receiver's box inside the sweep and in view: the box cut by the
                // sweep's six planes (carried from the light's view to the world) and the view's.
                Bounds part;
                if (!Intersect(inLight, sweep, part)) continue;
                solid.Reset(item.bounds);
                const Vector4 planes[6] = {{1, 0, 0, -sweep.min.x}, {-1, 0, 0, sweep.max.x}, {0, 1, 0, -sweep.min.y},
                                           {0, -1, 0, sweep.max.y}, {0, 0, 1, -sweep.min.z}, {0, 0, -1, sweep.max.z}};
                for (const Vector4& p : planes) solid.Cut(fromLight * p);
                // Only the near plane of the view: the sides are the screen's edges.
                solid.Cut(frustum[4]);
                if (!solid.empty()) rects_.push_back(solid.OnScreen(viewProjection, w, h));
            }
            // This receiver's rectangles joined first where that costs nothing, which keeps the
            // joining of all of them short.
            pending_.assign(rects_.begin() + static_cast<std::ptrdiff_t>(first), rects_.end());
            MergeRects(pending_);
            rects_.resize(first);
            rects_.insert(rects_.end(), pending_.begin(), pending_.end());
        }
        MergeRects(rects_);
        if (!rects_.empty()) {
            onScreen_.clear();
            for (std::size_t i = moving; i < still; ++i) onScreen_.push_back(ScreenRect(items_[order_[i]].bounds, viewProjection, w, h));
            for (const Rect& r : rects_) {
                const std::size_t begin = order_.size();
                for (std::size_t i = moving; i < still; ++i)
                    if (onScreen_[i - moving].Overlaps(r)) order_.push_back(order_[i]);
                redraws_.push_back({r.x0, r.y0, r.x1, r.y1, begin, order_.size()});
            }
        }
    }
    Upload(true);

    // Everything the kept picture shows, word for word.
    b.inputs.clear();
    const Light* l = key_.light;
    const Light defaults;
    const Light& look = l ? *l : defaults;
    const std::int32_t size[2] = {w, h};
    PutWords(b.inputs, size);
    PutWords(b.inputs, glm::value_ptr(viewProjection), sizeof(Matrix4));
    PutWords(b.inputs, view.eye);
    PutWords(b.inputs, camera.backgroundColor);
    PutWords(b.inputs, key_.towards);
    PutWords(b.inputs, key_.color);
    PutWords(b.inputs, look.ambientSky);
    PutWords(b.inputs, look.ambientGround);
    const float lightLook[3] = {look.rim, shadowed ? look.shadowStrength : 0.f, look.exposure};
    PutWords(b.inputs, lightLook);
    if (shadowed) {
        PutWords(b.inputs, glm::value_ptr(fit.shadowMatrix), sizeof(Matrix4));
        PutWords(b.inputs, b.shadowGeneration);
    }
    for (std::size_t i = moving; i < still; ++i) {
        const Track& t = *items_[order_[i]].track;
        b.inputs.insert(b.inputs.end(), t.inputs.begin(), t.inputs.end());
    }

    SetSurfaceUniforms(camera, viewProjection, fit.shadowMatrix, shadowed);
    if (!b.valid || b.inputs != b.drawn) {
        std::swap(b.inputs, b.drawn);
        b.valid = true;
        ++stats_.backgroundsDrawn;
        glBindFramebuffer(GL_FRAMEBUFFER, b.framebuffer);
        glViewport(0, 0, w, h);
        glDepthMask(GL_TRUE);
        const Color bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, shadowed ? b.shadowTexture : shadowTexture_);
        glActiveTexture(GL_TEXTURE0);
        BeginOpaque();
        DrawItems(moving, still, &surface_, nullptr);
    } else {
        ++stats_.backgroundsKept;
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, b.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, b.depthMask, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!b.blitChecked) {
        b.blitChecked = true;
        if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
            // Not every GL copies into a window's buffers as the rules allow; this one is drawn
            // in full from now on.
            Log::Info("GL: every frame is drawn in full (copying the kept background failed: GL error 0x{:04x})",
                      static_cast<unsigned>(e));
            b.usable = false;
            FreeBackground();
            shadowMapDrawn_ = false;
            return false;
        }
    }

    glViewport(0, 0, w, h);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);
    BeginOpaque();
    DrawItems(0, moving, &surface_, nullptr);
    if (!redraws_.empty()) {
        // The copied depth may come back a float's rounding off what drawing the same surface
        // gives (a copy through a shader): the still items drawn again are pulled that much
        // nearer, far below anything the eye can tell apart.
        if (b.redrawNearer > 0.f) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(0.f, -b.redrawNearer);
        }
        glEnable(GL_SCISSOR_TEST);
        for (const Redraw& r : redraws_) {
            glScissor(r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0);
            DrawItems(r.begin, r.end, &surface_, nullptr);
            stats_.stillRedraws += static_cast<int>(r.end - r.begin);
        }
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_POLYGON_OFFSET_FILL);
    }
    DrawBlended(camera, viewProjection, view);
    return true;
}

void GlRenderer::EndBackgroundFrame() {
    if (background_.framebuffer && frame_ - background_.lastUsed > kIdleFrames) FreeBackground();
    // Items not seen for a while are forgotten (a destroyed renderer's record goes with them).
    if (frame_ % kIdleFrames == 0)
        std::erase_if(tracks_, [this](const auto& entry) { return frame_ - entry.second.frame > kIdleFrames; });
}

}  // namespace krimble::gl

