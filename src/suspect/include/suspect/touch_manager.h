#pragma once
// The finger on the interrogation view: tool choice, the tool bar, and the touch step that
// moves the tool in hand onto the body zone under the finger and feeds the body and the meters.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/sequence.h"
#include "platform/ui/pointer_events.h"
#include "suspect/tools.h"

namespace krimble {

class Controller;
class GameObject;
class Transform;
class LineRenderer;
struct RaycastHit;

/// One per scene, on the touch surface widget; published in `instance` when created.
class TouchManager : public Component, public IPointerDownHandler, public IPointerUpHandler {
    KRIMBLE_COMPONENT(TouchManager)
public:
    static inline TouchManager* instance = nullptr;
    /// Registers the grant of the tools route with the ad service (at start-up).
    static void RegisterRewardGrants();

    SILAH currentSilah = SILAH::PARMAK;
    MEKANIK mekanik = MEKANIK::GIDIKLAMA;
    /// Layer mask of the body-zone colliders the touch ray is cast against.
    int controlLayer = 0;
    GameObject* tutorialManual = nullptr;
    Transform* toolParent = nullptr;
    Transform* elGidiklamaObject = nullptr;
    Transform* tuyController = nullptr;
    /// The four objects below carry a Rigidbody, moved by physics moves.
    Transform* balikObject = nullptr;
    Transform* kokuObject = nullptr;
    Transform* copObject = nullptr;
    Transform* dondurmaObject = nullptr;
    /// Two points: the nozzle (taken when the jet is shown) and the hit point.
    LineRenderer* lineRenderer = nullptr;
    Transform* hortumStartPos = nullptr;
    Transform* suParticleTransform = nullptr;
    /// Child i is the button of tool i, with at least five managed children (0 to 4); the object
    /// three levels above is the tool bar panel.
    Transform* aracBtParent = nullptr;
    bool onTouch = false;
    bool bitti = false;
    float tutorialTimer = 0.f;
    /// How far in front of the zone (along world -z, towards the camera) the smelling tools and
    /// the ice cream hover: a unit unless the scene brings them closer for its own camera, so
    /// that they stay in view from the confession's close-up too.
    float hoverDistance = 1.f;

    void Describe(Reflect& r) override;
    /// Each tool button has the six marks addressed by index and the tool bar panel sits three
    /// levels above `aracBtParent`; the water jet has its two points.
    void CheckContract(ContractReport& report) const override;

    /// Publishes `instance`.
    void Awake() override;
    /// Empties `instance` when it is this one.
    void OnDestroy() override;
    /// Subscribes GameComplete, then OnKrimbleFail, to the case's completion and fail callbacks.
    void Start() override;
    /// The touch step: ray from the main camera through the finger (or the tutorial's hand
    /// marker), tool follows the hit zone, RagdollManager.OnTouch then KrimbleManager.OnTorture;
    /// idle hint and tool hiding while the finger is up. Does nothing once `bitti` or
    /// GameManager.sifreTamam is set. One ray cast per step.
    void FixedUpdate() override;

    /// The body zone the touch ray through a screen point hits (null: none), with the hit; the
    /// touch step asks this for the finger each step. One ray cast.
    Controller* ZoneAt(const Vector2& screenPoint, RaycastHit* hit = nullptr) const;

    /// Pointer pressed on the touch surface: finger down unless KrimbleManager.touchOff.
    void OnPointerDown(const PointerEvent& e) override;
    /// Pointer released on the touch surface: once the case has started, finger up, then
    /// RagdollManager.OnTouchUp and KrimbleManager.TortureExit; ignored before.
    void OnPointerUp(const PointerEvent& e) override;

    /// Chooses tool `index`: nothing if locked, a rewarded view on "tools_" if offered, else
    /// stores it as gunIndex, takes it in hand with its mechanic and refreshes the tool bar.
    /// Called by the tool buttons, the case controller, the ad service and the prize grant.
    void SetSilah(int index);
    /// Refreshes the tool bar marks from each tool's state and the stored tool; hides the bar
    /// when exactly one tool is available.
    void SetSilah();
    /// The laugh meter is full: stops touch handling for this load and hides every tool object.
    void GameComplete();
    /// The case failed: hides the tool parent.
    void OnKrimbleFail();
    /// Diagnostic control: logs "reklammmmmm" at error level.
    void AracShowRW();
    /// Diagnostic control: logs "aasccs" followed by `i` at error level.
    void OnSetArac(int i);

private:
    /// The object the tool table shows for the tool in hand (the water jet's object for the
    /// water pistol); null when the scene gives none.
    GameObject* ToolObject() const;
    /// The object of the tool in hand when the tool works by mechanic `of`, else null.
    Transform* ToolTransform(MEKANIK of) const;
    /// The finger's screen point for this step: the tutorial's hand marker while it runs.
    Vector2 TouchPoint() const;
    /// Moves the tool in hand onto `point`, the way its mechanic follows a hit zone.
    void FollowHit(const Vector3& point, float dt);
};

/// Every tool, by SILAH value: the mechanic it works by, and the field that holds what the
/// player holds of it (the water gun shows as its jet, the line renderer, so it has none).
struct ToolRow {
    SILAH tool;
    MEKANIK mechanic;
    Transform* TouchManager::*object;
};
inline constexpr ToolRow kToolTable[] = {
    {SILAH::PARMAK, MEKANIK::GIDIKLAMA, &TouchManager::elGidiklamaObject},
    {SILAH::TUY, MEKANIK::GIDIKLAMA, &TouchManager::tuyController},
    {SILAH::BALIK, MEKANIK::KOKU, &TouchManager::balikObject},
    {SILAH::SU_TABANCA, MEKANIK::SULAMA, nullptr},
    {SILAH::CORAP, MEKANIK::KOKU, &TouchManager::kokuObject},
    {SILAH::COP_TORBASI, MEKANIK::KOKU, &TouchManager::copObject},
    {SILAH::DONDURMA, MEKANIK::DONDURMA, &TouchManager::dondurmaObject},
};
static_assert(std::size(kToolTable) == kToolCount, "one row per tool");

}  // namespace krimble
