/*
 * Connects the game's parts to the platform in one guarded pass at start-up. It registers the
 * component types first, then has three of those classes register their reward grants, and last
 * installs the click observer that buttons share. All of these are calls or assignments on
 * classes, so the pass needs no component instance and can run before a scene exists. A new
 * component that scenes should name needs its header included above and a Register line in the
 * list.
 */
#include "game/game_components.h"

#include "platform/core/component_registry.h"
#include "caseflow/krimble_manager.h"
#include "caseflow/pause_menu.h"
#include "caseflow/prize_tool_picture.h"
#include "caseflow/restraint_meter.h"
#include "caseflow/settings_menu.h"
#include "character_set.h"
#include "customers/customer_manager.h"
#include "customers/set_customer_sandalye.h"
#include "effects/denemescale.h"
#include "effects/fade_cam_effect.h"
#include "effects/frame_rate.h"
#include "effects/gold_effect.h"
#include "effects/level_label.h"
#include "effects/move_gold.h"
#include "effects/notice.h"
#include "effects/rotate.h"
#include "effects/simple_rotator.h"
#include "follow_bone.h"
#include "office/camera_rotate_around_target.h"
#include "office/camera_script.h"
#include "office/free_cam_upgrade.h"
#include "office/unlock_manager.h"
#include "office/upgrade_item_icon.h"
#include "pe_destory_timed.h"
#include "platform/audio/audio.h"
#include "platform/ui/button.h"
#include "progress/game_const.h"
#include "puzzle/button_value.h"
#include "puzzle/eastage.h"
#include "puzzle/key.h"
#include "puzzle/spritess.h"
#include "services/ads_manager_krimble.h"
#include "services/orv_analytics.h"
#include "suspect/controller.h"
#include "suspect/game_manager.h"
#include "suspect/ragdoll_manager.h"
#include "suspect/touch_manager.h"

namespace krimble {

void RegisterGameComponents() {
    // Lives for the whole process, so scene reloads do not reset it. It is a plain flag without a
    // lock: make the first call from one thread.
    static bool done = false;
    if (done) return;
    // Set before the work, so a nested call made during registration would return at once instead
    // of registering everything twice.
    done = true;
    // The types are template arguments, so a class that is renamed or removed breaks the build
    // here instead of going unnoticed until a scene names it.
    ComponentRegistry::Register<AdsManagerKrimble>();
    ComponentRegistry::Register<ButtonValue>();
    ComponentRegistry::Register<CameraScript>();
    ComponentRegistry::Register<CharacterSet>();
    ComponentRegistry::Register<Controller>();
    ComponentRegistry::Register<CustomerManager>();
    ComponentRegistry::Register<Eastage>();
    ComponentRegistry::Register<FadeCamEffect>();
    ComponentRegistry::Register<FollowBone>();
    ComponentRegistry::Register<FrameRate>();
    ComponentRegistry::Register<FreeCamUpgrade>();
    ComponentRegistry::Register<GameConst>();
    ComponentRegistry::Register<GameManager>();
    ComponentRegistry::Register<GoldEffect>();
    ComponentRegistry::Register<Key>();
    ComponentRegistry::Register<KrimbleManager>();
    ComponentRegistry::Register<LevelLabel>();
    ComponentRegistry::Register<MoveGold>();
    ComponentRegistry::Register<Notice>();
    ComponentRegistry::Register<OrvAnalytics>();
    ComponentRegistry::Register<PauseMenu>();
    ComponentRegistry::Register<PEDestoryTimed>();
    ComponentRegistry::Register<PrizeToolPicture>();
    ComponentRegistry::Register<RagdollManager>();
    ComponentRegistry::Register<RestraintMeter>();
    ComponentRegistry::Register<Rotate>();
    ComponentRegistry::Register<SetCustomerSandalye>();
    ComponentRegistry::Register<SettingsMenu>();
    ComponentRegistry::Register<SimpleRotator>();
    ComponentRegistry::Register<Spritess>();
    ComponentRegistry::Register<TouchManager>();
    ComponentRegistry::Register<UnlockManager>();
    ComponentRegistry::Register<UpgradeItemIcon>();
    // The lower-case first letters are the classes' exact spelling.
    ComponentRegistry::Register<cameraRotateAroundTarget>();
    ComponentRegistry::Register<denemescale>();
    // Each route's grant belongs to the part that pays it; the ad service only routes the view.
    KrimbleManager::RegisterRewardGrants();
    // Called on the class, so no TouchManager has to exist yet.
    TouchManager::RegisterRewardGrants();
    UnlockManager::RegisterRewardGrants();
    // Every control of the game answers a press with a tap.
    Button::clickObserver = [](const Button&) { Audio::Play("button_tap"); };
}

}  // namespace krimble
