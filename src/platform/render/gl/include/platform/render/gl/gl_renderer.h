#pragma once
// Draws the scene of an engine with OpenGL ES 3.0: every enabled camera in depth order, each
// drawing the meshes, sprites, particles, lines and world text of the layers it sees.
//
// Per camera: the key light's shadow map (fitted to what the camera sees, snapped to its texels
// so that it holds still while the camera moves), then the opaque meshes that lie in the view,
// sorted by program, texture and mesh and drawn instanced where a mesh repeats with the same
// texture; skinned meshes one by one with their bone palettes; then the blended items
// (transparent and sprite materials, sprites, particles, lines, text) by sorting order, then
// farthest first, without depth write.
//
// Light (see light.h): a hemisphere of sky and ground, the key light with a soft terminator
// and soft shadows, a rim; worked out in linear light, then a filmic tone curve and sRGB.
// Unlit materials show their colour unchanged.
//
// What holds still is kept: an item whose inputs (mesh, material, placement, bone palette) have
// not changed for a few frames is still, any change makes it moving. With one on-screen camera
// that clears to a colour, the still opaque items are drawn once into a kept picture (colour and
// depth, with the shadows of the still casters only), which each frame copies onto the screen;
// the moving items are drawn over it, and the still ones are drawn again only inside the screen
// rectangle where a moving caster's shadow may fall. The kept picture is drawn again whenever
// anything it shows changes (compared exactly). A multisampled window, other depth formats, a
// render-texture target or several cameras take the full path.
//
// While it lives, RenderTexture::ReadPixels renders the cameras that target the texture at that
// moment and copies the result (the screen-fade snapshot).

#include "platform/core/math.h"
#include "platform/render/gl/gl.h"
#include "platform/render/gl/gpu_textures.h"
#include "platform/render/gl/shader_program.h"
#include "platform/render/gl/world_batch.h"
#include "platform/render/model.h"
#include "platform/render/texture_2d.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace krimble {
class Camera;
class Engine;
class Light;
class Material;
class ModelMesh;
class Renderer;
class RenderTexture;
class SkinnedMeshRenderer;
}  // namespace krimble

namespace krimble::gl {

class FontAtlas;
class GpuMesh;
struct ViewBasis;

/// Pixels [x0, x1) x [y0, y1); empty when x0 >= x1 or y0 >= y1.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
    /// Grows to hold `o` too.
    void Add(const PixelRect& o) {
        if (o.empty()) return;
        if (empty()) {
            *this = o;
            return;
        }
        x0 = std::min(x0, o.x0);
        y0 = std::min(y0, o.y0);
        x1 = std::max(x1, o.x1);
        y1 = std::max(y1, o.y1);
    }
    bool Overlaps(const PixelRect& o) const {
        return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
    }
};

class GlRenderer {
public:
    /// Needs a current GL ES 3.0 context for its whole life; `fonts` must outlive it.
    explicit GlRenderer(FontAtlas& fonts);
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    /// Draws the engine's cameras: those with a target texture into it, the others onto the
    /// default framebuffer of that size (cleared to black first). Cost: the lists of what there
    /// is to draw are kept by the engine (RenderScene); per camera one pass over them, a sort of
    /// what is in view, and a draw call per batch of instances.
    void RenderFrame(Engine& engine, int screenWidth, int screenHeight);
    /// Draws one camera of the current engine now, into `target` (null: the default framebuffer
    /// of that size). The camera's matrices follow the target's aspect.
    void RenderCamera(Camera& camera, RenderTexture* target, int screenWidth, int screenHeight);
    /// Copies the default framebuffer into `into` (resized; bottom row first), resolving it first
    /// when it is multisampled.
    void ReadScreen(int width, int height, Texture2D& into);
    /// The same rows from the top of the screen down, `bandRows` at a time: `band` gets `count`
    /// rows of `width` pixels (bottom row first, as GL gives them) and returns false to stop; false
    /// when a band did. A screenshot written as it is read never holds the whole image.
    bool ReadScreenRows(int width, int height, int bandRows, const std::function<bool(const Color32* rows, int count)>& band);
    /// Forgets GL copies of textures not drawn for a while, and the vertices read from model
    /// files for this frame's new meshes. Once per presented frame.
    void EndFrame() {
        textures_.EndFrame();
        ReleaseReadGeometry();
    }

    /// Off: every frame is drawn in full, nothing kept between frames (to compare with, and for
    /// a GL whose copies misbehave). On by default where the GL is a software rasteriser, off on
    /// a GPU.
    void SetKeepBackground(bool on) { keepBackground_ = on; }

    GpuTextures& textures() { return textures_; }
    /// The bytes of the GL copies of meshes (models and built-in shapes).
    /// O(meshes): for reports.
    std::size_t meshBytes() const;

    /// The side of the square shadow map, in texels.
    static constexpr int kShadowMapSize = 1024;
    /// How far from a camera shadows are drawn, in world units.
    static constexpr float kShadowDistance = 9.f;

    /// What the last RenderFrame drew.
    struct Stats {
        int cameras = 0;
        /// Draw calls of meshes (an instanced draw counts once) and the meshes they drew.
        int meshDraws = 0;
        int meshInstances = 0;
        /// Meshes left out because they lie outside the camera's view.
        int culled = 0;
        int shadowDraws = 0;
        /// Shadow maps kept from an earlier pass because nothing they show had changed.
        int shadowMapsKept = 0;
        int batchDraws = 0;
        int batchQuads = 0;
        /// Frames drawn over the kept picture of what holds still, and the times that picture was
        /// drawn (again); still items drawn again where a moving caster's shadow may fall.
        int backgroundsKept = 0;
        int backgroundsDrawn = 0;
        int stillRedraws = 0;
        /// Times the still casters' own shadow map was drawn (again).
        int stillShadowMapsDrawn = 0;
    };
    const Stats& stats() const { return stats_; }

private:
    /// A kShadowMapSize square depth map of 16 bits, compared when sampled, and its framebuffer
    /// (bound when this returns).
    static void MakeShadowMap(GLuint& texture, GLuint& framebuffer);
    // What an item drew with in the frames it was seen, to tell still from moving.
    struct Track {
        std::vector<std::uint32_t> inputs;
        std::uint64_t frame = 0;
        int steady = 0;
    };
    // One surface to draw: a submesh of a mesh with one material slot's look.
    struct Item {
        std::uint64_t key = 0;
        const GpuMesh* mesh = nullptr;
        std::uint32_t submesh = 0;
        const Material* material = nullptr;
        Renderer* renderer = nullptr;
        SkinnedMeshRenderer* skinned = nullptr;  // drawn alone, with its palette
        Matrix4 model{1.f};
        Bounds bounds;
        float depth = 0.f;
        bool receiveShadows = true;
        // Which of its renderer's surfaces it is, and whether it has held still (kept picture).
        std::uint32_t pass = 0;
        bool still = false;
        const Track* track = nullptr;
    };
    struct TrackKey {
        const Renderer* renderer;
        std::uint32_t pass;
        bool operator==(const TrackKey&) const = default;
    };
    struct TrackHash {
        std::size_t operator()(const TrackKey& k) const {
            return std::hash<const void*>()(k.renderer) ^ (std::size_t{k.pass} * 0x9E3779B97F4A7C15ull);
        }
    };
    // The kept picture of what holds still, and the still casters' shadow map.
    struct Background {
        GLuint framebuffer = 0, color = 0, depth = 0, depthTexture = 0;
        int width = 0, height = 0;
        GLenum depthFormat = 0;
        GLbitfield depthMask = 0;
        float redrawNearer = 0.f;  // depth units
        bool checked = false, usable = false, blitChecked = false;
        std::vector<std::uint32_t> inputs, drawn;
        bool valid = false;
        GLuint shadowFramebuffer = 0, shadowTexture = 0;
        std::vector<std::uint32_t> shadowInputs, drawnShadow;
        bool shadowValid = false;
        std::uint64_t shadowGeneration = 0;
        // What the frame's shadow map (the still casters' copied, the moving ones added) holds.
        std::vector<std::uint32_t> frameShadowInputs, drawnFrameShadow;
        bool frameShadowValid = false;
        std::uint64_t frameGeneration = 0;
        PixelRect frameTexels;  // where the moving casters were drawn into it
        std::uint64_t lastUsed = 0;
    };
    // The light's fit of the shadow map to a camera.
    struct ShadowFit {
        Matrix4 view{1.f}, viewProjection{1.f}, shadowMatrix{1.f};
        float radius = 0.f, texel = 0.f;
    };
    struct KeyLight {
        Vector3 towards{0, 1, 0};
        Vector3 color{1};
        const Light* light = nullptr;
    };
    struct SurfaceProgram {
        ShaderProgram program;
        GLint viewProjection = -1, shadowMatrix = -1, shadowNormalOffset = -1, texture = -1, shadowMap = -1, mode = -1,
              lit = -1, towardsLight = -1, lightColor = -1, sky = -1, ground = -1, eye = -1, rim = -1,
              shadowStrength = -1, shadowTexel = -1, exposure = -1, palette = -1, model = -1, normalMatrix = -1,
              color = -1, emission = -1, uvTransform = -1;
        void Build(const char* name, bool skinned);
    };
    struct ShadowProgram {
        ShaderProgram program;
        GLint viewProjection = -1, palette = -1, model = -1, normalMatrix = -1;
        void Build(const char* name, bool skinned);
    };

    void Gather(Engine& engine);
    KeyLight FindKeyLight() const;
    void DrawTo(Camera& camera, RenderTexture* target, int screenWidth, int screenHeight);
    void DrawCamera(Camera& camera, int width, int height, const Matrix4& shadowMatrix, bool shadowed);
    bool DrawShadowMap(Camera& camera, float aspect, Matrix4& shadowMatrix);
    bool FitShadow(const Camera& camera, float aspect, ShadowFit& fit) const;
    void BeginShadowPass(const Matrix4& lightViewProjection);
    void EndShadowPass();
    /// The casters order_[begin, end) into the bound shadow map, in a pass of their own.
    void DrawCasters(std::size_t begin, std::size_t end, const Matrix4& lightViewProjection);
    // The kept-picture path (background_cache.cpp): whether it can draw this camera now, and the
    // drawing (false: it could not after all, and the full path draws).
    bool BackgroundUsable(const Camera& camera, int width, int height);
    bool DrawWithBackground(Camera& camera, int width, int height);
    void FreeBackground();
    // Copies depth texture `from` into the bound framebuffer's depth inside `where` (same size).
    void CopyDepth(GLuint from, const PixelRect& where);
    // Lets go of the kept picture once unused for a while, and of the records of items gone.
    void EndBackgroundFrame();
    // Marks the collected items still or moving (once per frame for each).
    void Classify();
    // Stable-sorts order_ by moving (first) then key; returns how many are moving.
    std::size_t SortByStill();
    void SetSurfaceUniforms(const Camera& camera, const Matrix4& viewProjection, const Matrix4& shadowMatrix, bool shadowed);
    void BeginOpaque();
    void DrawBlended(Camera& camera, const Matrix4& viewProjection, const ViewBasis& view);
    // Whether the casters just collected (items_) under this light differ from those the shadow
    // map holds; remembers them as drawn when they do.
    bool ShadowInputsChanged(const Matrix4& lightViewProjection);
    // Fills items_ with what `mask` sees inside `planes` (opaque in items_, blended in blended_).
    void Collect(int mask, const Vector4 (&planes)[6], const Vector3& eye, const Vector3& forward, bool casters);
    // Sorts the opaque items and uploads the instances of every item (and of the blended ones).
    void SortAndUpload(bool withBlended);
    // Uploads the instances of order_ (in its order), then of the blended items if asked.
    void Upload(bool withBlended);
    void DrawItems(std::size_t begin, std::size_t end, const SurfaceProgram* surface, const ShadowProgram* shadow);
    void DrawSkinned(const Item& item, const SurfaceProgram* surface, const ShadowProgram* shadow);
    void SetMaterial(const SurfaceProgram& p, const Material& m, bool skinned);
    const GpuMesh& BuiltinMesh(const std::string& name);
    /// Null for a mesh whose geometry cannot be read.
    const GpuMesh* ModelGpuMesh(const ModelMesh& mesh);
    // Binds the default framebuffer for reading, or its resolved copy when it is multisampled.
    void BindScreenForReading(int width, int height);
    void ReleaseReadGeometry();
    bool ReadBack(const RenderTexture& rt, Texture2D& into);
    void UploadBatch();

    FontAtlas& fonts_;
    GpuTextures textures_;
    SurfaceProgram surface_, surfaceSkinned_;
    ShadowProgram shadow_, shadowSkinned_;
    ShaderProgram batchProgram_;
    GLint batchViewProjection_ = -1, batchTexture_ = -1;
    std::map<std::string, std::unique_ptr<GpuMesh>, std::less<>> builtins_;
    std::unordered_map<const ModelMesh*, std::unique_ptr<GpuMesh>> models_;
    std::uint64_t assetsGeneration_ = 0;
    // Models whose files were read for their vertices since the frame began.
    std::vector<const Model*> geometryRead_;
    std::uint32_t nextMeshId_ = 0;
    WorldBatch batch_;
    GLuint batchVao_ = 0, batchVbo_ = 0, batchIbo_ = 0;
    GLuint instanceVbo_ = 0;
    GLuint shadowFramebuffer_ = 0, shadowTexture_ = 0;
    bool shadowMapDrawn_ = false;
    std::vector<std::uint32_t> shadowInputs_, drawnShadowInputs_;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
    int resolveWidth_ = 0, resolveHeight_ = 0;
    Texture2D particleDot_;

    // What there is to draw this frame, and this camera's share of it; kept between frames so
    // that a frame allocates nothing once they have grown.
    std::vector<Camera*> cameras_;
    KeyLight key_;
    std::vector<Item> items_, blended_;
    std::vector<std::uint32_t> order_;
    std::size_t blendedBase_ = 0;  // the instance slot of the first blended item
    std::unordered_map<TrackKey, Track, TrackHash> tracks_;
    std::uint64_t frame_ = 0;
    bool onlyCamera_ = false;  // RenderFrame draws one on-screen camera
    bool keepBackground_ = false;
    std::vector<std::uint32_t> scratchInputs_;
    std::vector<Bounds> sweeps_;
    // Where still items are drawn again over the kept picture: a scissor rectangle and its share
    // of order_.
    struct Redraw {
        int x0, y0, x1, y1;
        std::size_t begin, end;
    };
    std::vector<PixelRect> rects_, onScreen_, pending_;
    std::vector<Redraw> redraws_;
    ShaderProgram depthCopy_;
    GLint depthCopySource_ = -1;
    GLuint depthCopySampler_ = 0;
    Background background_;
    std::vector<float> instances_;
    struct Blended {
        int order;
        float depth;
        int item;   // into blended_, or -1
        int range;  // into the batch ranges, or -1
    };
    std::vector<Blended> blendedOrder_;
    Stats stats_;
};

}  // namespace krimble::gl
