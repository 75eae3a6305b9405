#pragma once
// Draws the scene of an engine with OpenGL ES 3.0: every enabled camera in depth order, each
// drawing the meshes, sprites, particles, lines and world text of the layers it sees, lit by
// the first directional light (or a default one) plus an ambient term.
//
// Per camera: opaque meshes first (depth test and write, back faces culled), then blended
// items (transparent and sprite materials, sprites, particles, lines, text) by sorting order,
// then farthest first, without depth write.
//
// While it lives, RenderTexture::ReadPixels renders the cameras that target the texture at that
// moment and copies the result (the screen-fade snapshot).

#include "platform/core/math.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gpu_textures.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/gl/world_batch.h"
#include "platform/render/texture_2d.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace krimble {
class Camera;
class Engine;
class Light;
class LineRenderer;
class ParticleSystem;
class Renderer;
class RenderTexture;
class SpriteRenderer;
class TextMesh;
}  // namespace krimble

namespace krimble::gl {

class FontAtlas;
class GpuMesh;

class GlRenderer {
public:
    /// Needs a current GL ES 3.0 context for its whole life; `fonts` must outlive it.
    explicit GlRenderer(FontAtlas& fonts);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws the engine's cameras: those with a target texture into it, the others onto the
    /// default framebuffer of that size (cleared to black first). Cost: one pass over the scene
    /// objects, then a draw call per mesh and per batched item for each camera.
    void RenderFrame(Engine& engine, int screenWidth, int screenHeight);
    /// Draws one camera of the current engine now, into `target` (null: the default framebuffer
    /// of that size). The camera's matrices follow the target's aspect.
    void RenderCamera(Camera& camera, RenderTexture* target, int screenWidth, int screenHeight);
    /// Copies the default framebuffer into `into` (resized; bottom row first).
    void ReadScreen(int width, int height, Texture2D& into);
    /// Forgets GL copies of textures not drawn for a while. Once per presented frame.
    void EndFrame() { textures_.EndFrame(); }

    GpuTextures& textures() { return textures_; }

    /// What the last RenderFrame drew.
    struct Stats {
        int cameras = 0;
        int meshDraws = 0;
        int batchDraws = 0;
        int batchQuads = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    struct MeshItem {
        Renderer* renderer;
        const std::string* mesh;
    };
    struct Scene {
        std::vector<Camera*> cameras;  // by depth, then scene order
        std::vector<MeshItem> meshes;
        std::vector<SpriteRenderer*> sprites;
        std::vector<ParticleSystem*> particles;
        std::vector<LineRenderer*> lines;
        std::vector<TextMesh*> texts;
        Light* light = nullptr;
    };
    void Gather(Engine& engine);
    void DrawCamera(Camera& camera, int width, int height);
    void DrawTo(Camera& camera, RenderTexture* target, int screenWidth, int screenHeight);
    bool ReadBack(const RenderTexture& rt, Texture2D& into);
    const GpuMesh& MeshNamed(const std::string& name);
    void UploadBatch();

    FontAtlas& fonts_;
    GpuTextures textures_;
    ShaderProgram meshProgram_, batchProgram_;
    struct MeshUniforms {
        GLint mvp, normalMatrix, uvTransform, color, texture, lit, lightDirection, lightColor, ambient;
    } mu_{};
    GLint batchViewProjection_ = -1, batchTexture_ = -1;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> meshes_;
    WorldBatch batch_;
    GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
    Texture2D particleDot_;
    Scene scene_;
    Stats stats_;
};

}  // namespace krimble::gl
