/*
 * Gives rendering tests one shared GL context and a per-test scene they can draw and read back as
 * pixels. SetUp builds the drawing objects on that context, Build loads a scene into the engine,
 * and Shot ticks, draws and reads it. The context outlives each test, while the fonts, renderer
 * and painter are made anew and released before the next.
 */
#include "gl_fixture.h"

#include <SDL.h>

#include <cstdlib>

namespace krimble::test {

bool GlContextReady() {
    // The result is kept for the whole process, so a failed first attempt is not retried and later
    // callers get false too.
    static const bool ready = [] {
        // The offscreen driver needs no display server; a set driver is kept.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        // SDL reads these attributes when the window and context are created, so they must be set
        // first.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_Window* w = SDL_CreateWindow("gl test", 0, 0, kShotWidth, kShotHeight, SDL_WINDOW_OPENGL);
        return w && SDL_GL_CreateContext(w) != nullptr;
    }();
    return ready;
}

void GlScene::SetUp() {
    // The skip leaves only this SetUp; a derived one must check IsSkipped() before it uses the
    // renderer.
    if (!GlContextReady()) GTEST_SKIP() << "no OpenGL ES 3.0 context: " << SDL_GetError();
    Log::SetEcho(false);
    Log::ClearCapture();
    Screen::SetSize(kShotWidth, kShotHeight);
    fonts = std::make_unique<gl::FontAtlas>();
    renderer = std::make_unique<gl::GlRenderer>(*fonts);
    painter = std::make_unique<gl::ScreenPainter>(*fonts, renderer->textures());
}

void GlScene::TearDown() {
    // Reverse order of creation, since the painter was built on the renderer's textures and both
    // on the fonts.
    painter.reset();
    renderer.reset();
    fonts.reset();
    Screen::SetSize(1080, 1920);
}

void GlScene::Build(std::function<void(Engine&)> builder) {
    engine.RegisterScene("s", std::move(builder));
    engine.LoadSceneNow("s");
}

Texture2D GlScene::Shot() {
    engine.Tick(0.02);
    renderer->RenderFrame(engine, kShotWidth, kShotHeight);
    painter->Begin(kShotWidth, kShotHeight, 0.02f);
    painter->PaintUI(engine);
    painter->PaintOverlay(engine);
    painter->End();
    Texture2D shot(1, 1);
    renderer->ReadScreen(kShotWidth, kShotHeight, shot);
    renderer->EndFrame();
    return shot;
}

Camera* GlScene::MakeCamera(Engine& e, const Vector3& position, const Color& background) {
    GameObject* o = e.CreateObject("Camera");
    o->tag = "MainCamera";
    o->transform()->SetLocalPosition(position);
    auto* c = o->AddComponent<Camera>();
    c->backgroundColor = background;
    return c;
}

MeshRenderer* GlScene::MakeMesh(Engine& e, const char* mesh, const Vector3& position, const Color& color,
                                const char* shader) {
    GameObject* o = e.CreateObject(mesh);
    o->transform()->SetLocalPosition(position);
    auto* r = o->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    auto m = std::make_unique<Material>(std::string(mesh));
    m->shader = shader;
    m->color = color;
    r->SetSharedMaterial(m.get());
    // Moving the pointer leaves the material at the same address, so the one given to the renderer
    // stays valid as the vector grows.
    materials.push_back(std::move(m));
    return r;
}

Color32 GlScene::At(const Texture2D& t, float fx, float fy) {
    // Fractions span the first to the last pixel, rounded to nearest: at width 90, 0.5 gives 45
    // and 1 gives 89.
    return t.GetPixel32(static_cast<int>(fx * static_cast<float>(t.width() - 1) + 0.5f),
                        static_cast<int>(fy * static_cast<float>(t.height() - 1) + 0.5f));
}

bool GlScene::Near(Color32 a, Color32 b, int tolerance) {
    // The tolerance is inclusive and per channel; alpha is not compared.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

}  // namespace krimble::test
