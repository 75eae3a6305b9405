#include "platform/render/gl/gl_renderer.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/assets.h"
#include "platform/render/camera.h"
#include "platform/render/gl/font_atlas.h"
#include "platform/render/model.h"
#include "platform/render/render_texture.h"
#include "gpu_mesh.h"
#include "scene_shaders.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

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

std::string Source(bool skinned, const char* body) {
    return std::string(shaders::kVersion) + (skinned ? shaders::kSkinned : "") + shaders::kPlacement + body;
}

}  // namespace

void GlRenderer::SurfaceProgram::Build(const char* name, bool skinned) {
    program.Build(name, Source(skinned, shaders::kSurfaceVertex).c_str(), shaders::kSurfaceFragment);
    const auto u = [this](const char* n) { return program.Uniform(n); };
    viewProjection = u("uViewProjection");
    shadowMatrix = u("uShadowMatrix");
    shadowNormalOffset = u("uShadowNormalOffset");
    texture = u("uTexture");
    shadowMap = u("uShadowMap");
    mode = u("uMode");
    lit = u("uLit");
    towardsLight = u("uTowardsLight");
    lightColor = u("uLightColor");
    sky = u("uSky");
    ground = u("uGround");
    eye = u("uEye");
    rim = u("uRim");
    shadowStrength = u("uShadowStrength");
    shadowTexel = u("uShadowTexel");
    exposure = u("uExposure");
    palette = u("uPalette");
    model = u("uModel");
    normalMatrix = u("uNormalMatrix");
    color = u("uColor");
    emission = u("uEmission");
    uvTransform = u("uUvTransform");
}

void GlRenderer::ShadowProgram::Build(const char* name, bool skinned) {
    program.Build(name, Source(skinned, shaders::kShadowVertex).c_str(), shaders::kShadowFragment);
    viewProjection = program.Uniform("uViewProjection");
    palette = program.Uniform("uPalette");
    model = program.Uniform("uModel");
    normalMatrix = program.Uniform("uNormalMatrix");
}

namespace {

// A GL that shades every pixel on the CPU: there a copy of the still picture is far cheaper than
// drawing it again. A GPU (a phone's tiles above all) draws the room for less than it copies a
// screen of colour and depth each frame, and the copies' memory is better spent elsewhere.
bool IsSoftwareRasteriser(const GLubyte* name) {
    const char* renderer = reinterpret_cast<const char*>(name);
    if (!renderer) return false;
    for (const char* known : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"})
        if (std::strstr(renderer, known)) return true;
    return false;
}

}  // namespace

void GlRenderer::MakeShadowMap(GLuint& texture, GLuint& framebuffer) {
    // Depth only, read with comparison so that one filtered tap gives a 2 x 2 percentage of lit
    // texels.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The unmipmapped filter comes before the storage, so that GL sets aside no smaller copies.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // 16 bits resolve well under a millimetre over the shadowed sphere, at half the memory of 24
    // (which the software GL keeps in 32).
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
}

GlRenderer::GlRenderer(FontAtlas& fonts)
    : fonts_(fonts), particleDot_(kDotSize, kDotSize), keepBackground_(IsSoftwareRasteriser(glGetString(GL_RENDERER))) {
    surface_.Build("surface", false);
    surfaceSkinned_.Build("surface (skinned)", true);
    shadow_.Build("shadow", false);
    shadowSkinned_.Build("shadow (skinned)", true);
    batchProgram_.Build("batch", shaders::kBatchVertex, shaders::kBatchFragment);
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
    glGenBuffers(1, &instanceVbo_);

    MakeShadowMap(shadowTexture_, shadowFramebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Log::Warning("GL: no depth framebuffer for shadows; drawing without them");
        glDeleteFramebuffers(1, &shadowFramebuffer_);
        shadowFramebuffer_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    PaintDot(particleDot_);
    RenderTexture::SetReadback([this](const RenderTexture& rt, Texture2D& into) { return ReadBack(rt, into); });
    CheckErrors("GlRenderer");
}

std::size_t GlRenderer::meshBytes() const {
    std::size_t bytes = 0;
    for (const auto& [name, mesh] : builtins_) bytes += mesh->bytes();
    for (const auto& [mesh, gpu] : models_)
        if (gpu) bytes += gpu->bytes();
    return bytes;
}

GlRenderer::~GlRenderer() {
    RenderTexture::SetReadback(nullptr);
    FreeBackground();
    if (resolveFramebuffer_) glDeleteFramebuffers(1, &resolveFramebuffer_);
    if (resolveColor_) glDeleteRenderbuffers(1, &resolveColor_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteBuffers(1, &batchIbo_);
    glDeleteBuffers(1, &batchVbo_);
    glDeleteVertexArrays(1, &batchVao_);
}

const GpuMesh& GlRenderer::BuiltinMesh(const std::string& name) {
    auto it = builtins_.find(name);
    if (it != builtins_.end()) return *it->second;
    MeshData data = BuildPrimitive(name);
    // A name that gives no mesh was reported by its renderer; it shows as a box.
    if (data.empty()) data = BuildPrimitive("box");
    auto& slot = builtins_.emplace(name, std::make_unique<GpuMesh>(data)).first->second;
    slot->id = nextMeshId_++;
    return *slot;
}

const GpuMesh* GlRenderer::ModelGpuMesh(const ModelMesh& mesh) {
    // The models the GL copies were made from are gone once the assets are cleared.
    if (Assets::generation() != assetsGeneration_) {
        models_.clear();
        assetsGeneration_ = Assets::generation();
    }
    auto it = models_.find(&mesh);
    if (it != models_.end()) return it->second.get();
    // The vertices are read when the mesh is first drawn and let go once they are uploaded: the
    // GL copy is the one that is kept. The file's other meshes come with them: those drawn in
    // the same frame are uploaded from that one read, and the rest go at the frame's end (a
    // room's parts not bought yet would otherwise stay decoded). A file whose geometry cannot be
    // read (reported once) is never drawn.
    std::unique_ptr<GpuMesh> gpu;
    if (Assets::LoadGeometry(*mesh.model)) {
        gpu = std::make_unique<GpuMesh>(mesh);
        gpu->id = nextMeshId_++;
        Assets::ReleaseGeometry(mesh);
        if (std::find(geometryRead_.begin(), geometryRead_.end(), mesh.model) == geometryRead_.end())
            geometryRead_.push_back(mesh.model);
    }
    return models_.emplace(&mesh, std::move(gpu)).first->second.get();
}

void GlRenderer::ReleaseReadGeometry() {
    // Models cleared with the assets since have taken their vertices with them.
    if (Assets::generation() == assetsGeneration_)
        for (const Model* model : geometryRead_)
            for (const auto& m : model->meshes) Assets::ReleaseGeometry(*m);
    geometryRead_.clear();
}

void GlRenderer::RenderFrame(Engine& engine, int screenWidth, int screenHeight) {
    Gather(engine);
    stats_ = {};
    ++frame_;
    // Off-screen cameras first, so that what they draw is current when the screen shows it.
    int onScreen = 0;
    for (Camera* c : cameras_)
        if (c->targetTexture) DrawTo(*c, c->targetTexture, screenWidth, screenHeight);
        else ++onScreen;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screenWidth, screenHeight);
    glDepthMask(GL_TRUE);
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Only a screen drawn by one camera is kept between frames: with several, each would need a
    // picture of its own.
    onlyCamera_ = onScreen == 1;
    for (Camera* c : cameras_)
        if (!c->targetTexture) DrawTo(*c, nullptr, screenWidth, screenHeight);
    onlyCamera_ = false;
    EndBackgroundFrame();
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
    if (!target && onlyCamera_ && keepBackground_ && BackgroundUsable(camera, w, h) && DrawWithBackground(camera, w, h)) {
        ++stats_.cameras;
        return;
    }
    GLuint framebuffer = 0;
    if (target) {
        GpuTextures::Target& t = textures_.TargetOf(*target);
        framebuffer = t.framebuffer;
        t.drawn = true;
        w = t.width;
        h = t.height;
    }
    // The camera's matrices take their aspect from its target texture.
    RenderTexture* own = camera.targetTexture;
    camera.targetTexture = target;
    Matrix4 shadowMatrix(1.f);
    const bool shadowed = DrawShadowMap(camera, h > 0 ? static_cast<float>(w) / static_cast<float>(h) : 1.f, shadowMatrix);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    DrawCamera(camera, w, h, shadowMatrix, shadowed);
    camera.targetTexture = own;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ++stats_.cameras;
}

bool GlRenderer::ReadBack(const RenderTexture& rt, Texture2D& into) {
    if (Engine* e = Engine::CurrentOrNull()) {
        Gather(*e);
        for (Camera* c : cameras_)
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
    BindScreenForReading(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL returns the bottom row first, which is how a Texture2D stores them.
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels().data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    into.Apply();
    CheckErrors("ReadScreen");
}

bool GlRenderer::ReadScreenRows(int width, int height, int bandRows,
                                const std::function<bool(const Color32* rows, int count)>& band) {
    if (width <= 0 || height <= 0) return true;
    bandRows = std::clamp(bandRows, 1, height);
    BindScreenForReading(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<Color32> rows(static_cast<std::size_t>(width) * static_cast<std::size_t>(bandRows));
    bool whole = true;
    for (int top = height; top > 0 && whole;) {
        const int count = std::min(bandRows, top);
        top -= count;
        glReadPixels(0, top, width, count, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        whole = band(rows.data(), count);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    CheckErrors("ReadScreenRows");
    return whole;
}

void GlRenderer::BindScreenForReading(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLE_BUFFERS, &samples);
    if (samples > 0) {
        // A multisampled framebuffer is read by resolving it into a plain one first.
        if (!resolveFramebuffer_ || resolveWidth_ != width || resolveHeight_ != height) {
            if (!resolveFramebuffer_) glGenFramebuffers(1, &resolveFramebuffer_);
            if (!resolveColor_) glGenRenderbuffers(1, &resolveColor_);
            // A resolve wants the same format on both sides: a window without alpha resolves into
            // RGB (its reads give alpha 1).
            GLint alphaBits = 0;
            glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColor_);
            glRenderbufferStorage(GL_RENDERBUFFER, alphaBits > 0 ? GL_RGBA8 : GL_RGB8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
            resolveWidth_ = width;
            resolveHeight_ = height;
        }
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, resolveFramebuffer_);
        if (GLenum e = glGetError(); e != GL_NO_ERROR)
            Log::Error("screen read: resolving the multisampled window failed (GL error 0x{:04x})", static_cast<unsigned>(e));
    }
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
