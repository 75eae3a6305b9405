#pragma once
// The suspect's body and face: the active rig, the body step that drives the spine and head
// joints and the restraint points from the zone and tool in use, and the scripted faces, head
// jerks and break-free sequence.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "suspect/controller.h"

#include <functional>
#include <string>
#include <vector>

namespace krimble {

class GameObject;
class Transform;
class SkinnedMeshRenderer;
class ConfigurableJoint;
class Rigidbody;
class Texture2D;
class Animator;

/// One per scene; published in `instance` when created.
class RagdollManager : public Component {
    KRIMBLE_COMPONENT(RagdollManager)
public:
    static inline RagdollManager* instance = nullptr;

    /// The suspect rigs; only the one at `playerMOD` is active.
    std::vector<GameObject*> myRagdollObjects;
    int playerMOD = 0;
    /// Per rig, index-aligned with `myRagdollObjects`.
    std::vector<SkinnedMeshRenderer*> myMeshArray;
    std::vector<ConfigurableJoint*> mSpinJArray;
    std::vector<ConfigurableJoint*> mHeadJArray;
    SkinnedMeshRenderer* myMesh = nullptr;
    /// Index of the face material among `myMesh`'s own materials.
    int myMaterialIndex = 0;
    ConfigurableJoint* mSpinJ = nullptr;
    ConfigurableJoint* mHeadJ = nullptr;
    /// Head target angles, degrees.
    float headXrot = 0.f;
    float headYrot = 0.f;
    float headZrot = 0.f;
    /// The head's smoothed rotation; the head joint receives it one step late.
    Quaternion mHeadJRotation = kIdentity;
    /// Spine target angles, degrees; z is the sway.
    float bodyXRot = 0.f;
    float bodyYRot = 0.f;
    float bodyZRot = 0.f;
    float maxLaughsDistance = 0.f;
    bool isLaughs = false;
    bool sulaniyor = false;
    bool isBoyama = false;
    bool dondurmalaniyor = false;
    /// Sway directions: true while swinging towards the positive limit.
    bool isLaughsOnce = false;
    bool sulaniyorOnce = false;
    /// The body step runs only while set; set by every release, never cleared.
    bool ontorture = false;
    /// The restraint meter, copied in by the case flow every physics step.
    float kilitValue = 0.f;
    Transform* kilitSolEl = nullptr;
    Transform* kilitSagEl = nullptr;
    Transform* kilitSagAyak = nullptr;
    Transform* kilitSolAyak = nullptr;
    /// World units the restraint points move at a full restraint meter: 1 unless the scene
    /// scales the strain to the size of its rig, so that the limbs pull at the cuffs and stay
    /// within their reach.
    float restraintReach = 1.f;
    /// Rest world coordinates of the restraint points, recorded before the first frame.
    float kilitSolElposX = 0.f;
    float kilitSagElposX = 0.f;
    float kilitSagAyakposY = 0.f;
    float kilitSolAyakposY = 0.f;
    Texture2D* spriteIsNormal = nullptr;
    Texture2D* spriteIsLaughs = nullptr;
    Texture2D* spriteIsAgliyor = nullptr;
    Texture2D* spriteIsDondurma = nullptr;
    Texture2D* spriteIsKorktu = nullptr;
    Texture2D* spriteYukariBakan = nullptr;
    Texture2D* spriteIsRun = nullptr;
    /// The angle animated by the head jerk tweens, degrees.
    float ohnoEffectTemp = 0.f;
    /// Enabled by the break-free sequence so the rig's own animation takes over.
    Animator* animator = nullptr;
    /// The simulated body parts of the rig.
    std::vector<Rigidbody*> allJoints;

    void Describe(Reflect& r) override;
    /// The per-rig arrays line up with `myRagdollObjects`, and the face material index fits.
    void CheckContract(ContractReport& report) const override;

    /// Publishes `instance`, then SetMyRagdoll(0).
    void Awake() override;
    /// Empties `instance` when it is this one.
    void OnDestroy() override;
    /// Subscribes OnKrimbleFail to the fail callback, then records the restraint points' rest
    /// coordinates.
    void Start() override;
    /// The body step, while the case has started and `ontorture` is set: restraint points from
    /// `kilitValue`, sway and face by the mechanic in hand, spine and head eased to their targets.
    void FixedUpdate() override;

    /// Makes rig `i` active and takes its mesh and joints; rig 1 forces face material 3.
    /// Called at creation with 0 and by the special mission's acceptance with 1.
    void SetMyRagdoll(int i);
    /// A tool works on `zone` this physics step: sets the mechanic's reaction flag and the head
    /// and body targets (the ice cream ignores the zone and the head follows it). Called by the
    /// touch step before the meters are fed.
    void OnTouch(Controller::CONTROL_MOD zone);
    /// The finger was lifted: sets `ontorture`, zeroes the head and body x/y targets, clears the
    /// reaction flags. Called by the touch surface's release and the stage-complete sequence.
    void OnTouchUp();
    /// Fail subscriber; does nothing (the visible break-free is OnFail).
    void OnKrimbleFail();

    /// Starts the key's head jerk, then puts its face ("korkut", "normal", "agla", "end",
    /// "yukari"; exact, case-sensitive); any other key does nothing.
    void SetTexture(const std::string& key);
    /// Starts head jerk `i` (1, -1, 0 or 2; chained 0.3 s tweens of `ohnoEffectTemp` written to
    /// the head joint) without touching the face; any other `i` does nothing.
    void OhNoEffect(int i);
    /// The break-free sequence: shrinks the lock pieces, waits 1 s, running face, freezes the
    /// body, enables `animator`, then starts the case controller's FAIL. Started by the case
    /// flow's fail sequence.
    Sequence OnFail();
    /// Puts the calm face. Called by the front-desk flow.
    void Oldu();

    /// Puts `face` as the main texture of material `myMaterialIndex` of `myMesh`'s own
    /// materials. Every face change goes through here.
    void PutFace(Texture2D* face);
    /// The world x of the suspect's centre line: the body that carries the head joint (the
    /// chest). Sides (the ice cream's bands, the hand's mirroring) are told from it, since the
    /// room need not stand at world x = 0; 0 without a head joint.
    float CentreX() const;

private:
    /// Outside a case: puts the rig to sleep once its spine and head joints have been left alone
    /// for a moment (see rig_rest.cpp).
    void RestWhenIdle(float dt);
    float idleSeconds_ = 0.f;
    Quaternion restSpin_ = kIdentity;
    Quaternion restHead_ = kIdentity;
    /// Swings `bodyZRot` between -amplitude and +amplitude at `rate` degrees per second;
    /// `towardsPositive` is the direction flag, turned in the step after a limit is passed.
    void Sway(float amplitude, float rate, bool& towardsPositive, float dt);
    /// One 0.3 s head-jerk tween of `ohnoEffectTemp` to `target`, written to the head joint as a
    /// turn about the vertical axis (or the sideways axis when `pitch`); `then` runs at the end.
    void HeadJerk(float target, bool pitch, std::function<void()> then);
};

}  // namespace krimble
