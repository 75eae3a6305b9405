#include "caseflow/krimble_manager.h"
#include "effects/fade_cam_effect.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/manager_slot.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace krimble {
namespace {

// A draw recorded in the overlay pass points at the snapshot until the frame is presented, and a
// scene reload at the end of that frame destroys the component first: the last destroyed
// snapshot is kept here until a later frame (it is a whole screen, in memory and in GL, so it is
// not kept longer than that).
struct Retired {
    std::unique_ptr<Texture2D> snapshot;
    std::int64_t frame = 0;  // the frame it was retired in
};
Retired& RetiredSnapshot() {
    static Retired retired;
    return retired;
}

Camera* MainMenuCamera() {
    const KrimbleManager* km = KrimbleManager::instance;
    if (!km || !km->mainMenuCamera) return nullptr;
    return km->mainMenuCamera->GetComponent<Camera>();
}

}  // namespace

void FadeCamEffect::DropRetiredSnapshot() {
    // Retired in an earlier frame (of this engine or of one before it): presented and drawn no
    // more. Any later frame will do, so that a whole screen does not wait for the next fade.
    if (Retired& retired = RetiredSnapshot(); retired.snapshot && retired.frame != Time::frameCount())
        retired.snapshot.reset();
}

void FadeCamEffect::Awake() { PublishSlot(instance, *this); }

void FadeCamEffect::OnDestroy() {
    if (snapshot_) RetiredSnapshot() = {std::move(snapshot_), Time::frameCount()};
    ClearSlot(instance, *this);
}

void FadeCamEffect::FadeEffectStart(std::function<void()> _a) {
    onComplete = std::move(_a);
    Initializeeeee();
    basla = true;
}

void FadeCamEffect::Initializeeeee() {
    const int w = Screen::width();
    const int h = Screen::height();
    DropRetiredSnapshot();
    // One texture serves every snapshot of this component, so a pointer handed out earlier (the
    // overlay's, the test surface's) never dangles.
    if (!snapshot_) {
        snapshot_ = std::make_unique<Texture2D>(1, 1);
        // Drawn over the whole screen only: no smaller copies (a quarter of its memory in GL).
        snapshot_->mipmaps = false;
        // Only drawn, and taken whole each time: once in GL, its pixels need not stay here too.
        snapshot_->keepPixels = false;
    }

    Camera* camera = MainMenuCamera();
    if (camera && RenderTexture::HasReadback()) {
        // The drawing backend renders the cameras aimed at the target and copies the image. The
        // target lives only for the copy: its framebuffer (colour and depth of the whole screen)
        // would otherwise wait a case for the next fade.
        RenderTexture target(w, h, 24);
        RenderTexture* own = camera->targetTexture;
        camera->targetTexture = &target;
        target.ReadPixels(*snapshot_);
        camera->targetTexture = own;
    } else {
        if (!camera) Log::Warning("FadeCamEffect: no main-menu camera to take the snapshot from; it stays blank");
        // Nothing is drawn into it (headless, or no camera): a screen-sized blank would be 8 MB
        // of zeroes at 1080 x 1920 that nobody reads; one blank pixel paints the same, stretched.
        snapshot_->Reinitialize(1, 1);
    }

    _texture = snapshot_.get();
    _texture->SetPixel(0, 0, {fadeColor.r, fadeColor.g, fadeColor.b, _alpha});
    _texture->Apply();
    if (test)
        if (Material* m = test->material()) m->mainTexture = _texture;
}

}  // namespace krimble
