#include "platform/render/gl/gl_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/camera.h"
#include "platform/render/gl/font_atlas.h"
#include "gpu_mesh.h"
#include "scene_shaders.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_texture.h"

#include <cstddef>

namespace krimble::gl {
namespace {

constexpr int kDotSize = 32;

// A white disc whose alpha falls off towards the rim.
void PaintDot(Texture2D& t) {
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kDotSize * 2.f - 1.f;
            const float dy = (static_cast<float>(y) + 0.5f) / kDotSize * 2.f - 1.f;
            const float a = mathf::Clamp01(1.f - std::sqrt(dx * dx + dy * dy));
            t.SetPixel(x, y, {1.f, 1.f, 1.f, a * a * (3.f - 2.f * a)});
        }
    t.Apply();
}

}  // namespace

GlRenderer::GlRenderer(FontAtlas& fonts) : fonts_(fonts), particleDot_(kDotSize, kDotSize) {
    meshProgram_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    batchProgram_.Build("batch", shaders::kBatchVertex, shaders::kBatchFragment);
    const auto u = [this](const char* name) { return meshProgram_.Uniform(name); };
    mu_ = {u("uModelViewProjection"), u("uNormalMatrix"), u("uUvTransform"),   u("uColor"),  u("uTexture"),
           u("uLit"),                 u("uLightDirection"), u("uLightColor"), u("uAmbient")};
    batchViewProjection_ = batchProgram_.Uniform("uViewProjection");
    batchTexture_ = batchProgram_.Uniform("uTexture");

    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glGenBuffers(1, &batchIbo_);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    const auto stride = static_cast<GLsizei>(sizeof(BatchVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(BatchVertex, color)));
    glBindVertexArray(0);

    PaintDot(particleDot_);
    RenderTexture::SetReadback([this](const RenderTexture& rt, Texture2D& into) { return ReadBack(rt, into); });
    CheckErrors("GlRenderer");
}

GlRenderer::~GlRenderer() {
    RenderTexture::SetReadback(nullptr);
    glDeleteBuffers(1, &batchIbo_);
    glDeleteBuffers(1, &batchVbo_);
    glDeleteVertexArrays(1, &batchVao_);
}

const GpuMesh& GlRenderer::MeshNamed(const std::string& name) {
    auto it = meshes_.find(name);
    if (it != meshes_.end()) return *it->second;
    MeshData data = BuildPrimitive(name);
    if (data.empty()) {
        // No model loader is linked: such meshes show as boxes, reported once per name.
        Log::Warning("mesh '{}': not a built-in mesh; drawn as a box", name);
        data = BuildPrimitive("box");
    }
    return *meshes_.emplace(name, std::make_unique<GpuMesh>(data)).first->second;
}

void GlRenderer::RenderFrame(Engine& engine, int screenWidth, int screenHeight) {
    Gather(engine);
    stats_ = {};
    // Off-screen cameras first, so that what they draw is current when the screen shows it.
    for (Camera* c : scene_.cameras)
        if (c->targetTexture) DrawTo(*c, c->targetTexture, screenWidth, screenHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* c : scene_.cameras)
        if (!c->targetTexture) DrawTo(*c, nullptr, screenWidth, screenHeight);
    CheckErrors("RenderFrame");
}

void GlRenderer::RenderCamera(Camera& camera, RenderTexture* target, int screenWidth, int screenHeight) {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    Gather(*e);
    DrawTo(camera, target, screenWidth, screenHeight);
}

void GlRenderer::DrawTo(Camera& camera, RenderTexture* target, int screenWidth, int screenHeight) {
    int w = screenWidth, h = screenHeight;
    if (target) {
        GpuTextures::Target& t = textures_.TargetOf(*target);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        t.drawn = true;
        w = t.width;
        h = t.height;
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // The camera's matrices take their aspect from its target texture.
    RenderTexture* own = camera.targetTexture;
    camera.targetTexture = target;
    DrawCamera(camera, w, h);
    camera.targetTexture = own;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++stats_.cameras;
}

bool GlRenderer::ReadBack(const RenderTexture& rt, Texture2D& into) {
    if (Engine* e = Engine::CurrentOrNull()) {
        Gather(*e);
        for (Camera* c : scene_.cameras)
            if (c->targetTexture == &rt) DrawTo(*c, c->targetTexture, rt.width(), rt.height());
    }
    const GpuTextures::Target* t = textures_.FindTarget(rt);
    if (!t || !t->drawn || t->width != into.width() || t->height != into.height()) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, t->width, t->height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckErrors("render texture read-back");
    return true;
}

void GlRenderer::ReadScreen(int width, int height, Texture2D& into) {
    into.Reinitialize(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL returns the bottom row first, which is how a Texture2D stores them.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels().data());
    into.Apply();
    CheckErrors("ReadScreen");
}

void GlRenderer::UploadBatch() {
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices().size() * sizeof(BatchVertex)),
                 batch_.vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, batchIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.indices().size() * sizeof(std::uint32_t)),
                 batch_.indices().data(), GL_STREAM_DRAW);
}

}  // namespace krimble::gl
