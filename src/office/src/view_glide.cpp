// The main-menu camera's glide to a named office view.

#include "office/camera_script.h"
#include "office/free_cam_upgrade.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "progress/game_const.h"

namespace krimble {

void CameraScript::ChangeCamPos(Transform* pos, std::function<void()> _onComplete) {
    // Before the first case the camera holds the interrogation pose of the first-case panel.
    if (GameConst::firstGame == 0) return;
    if (targeT == pos) return;
    if (!pos) {
        Log::Error("CameraScript on {}: no view to glide to", gameObject()->Path());
        return;
    }
    targeT = pos;
    // The marker's angles relative to its parent are taken as world angles: markers sit under an
    // unrotated parent.
    Tween::Rotate(transform(), pos->localEulerAngles(), 0.5f);
    FreeCamUpgrade::canrotate = false;
    Tween::Move(transform(), pos->position(), 0.5f)
        .SetEase(Ease::LINEAR)
        .OnComplete([done = std::move(_onComplete)] {
            FreeCamUpgrade::canrotate = true;
            if (done) done();
        });
}

}  // namespace krimble
