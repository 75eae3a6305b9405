#pragma once
// The code-entry stage: brings the device or case of the current case onto the stage, takes the
// typed code or the tapped picture, judges it and starts the case controller's WIN or FAIL.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

#include <string>
#include <vector>

namespace krimble {

class ButtonValue;
class Camera;
class GameObject;
class Image;
class ParticleSystem;
class Texture2D;
class TextMesh;
class Transform;

/// One per scene; published in `instance` when created.
///
/// Scene contract: each model of a device group or of `CaseObj` has a TextMesh on child 0;
/// cabinet and case models mark the reveal point with child 1; bicycle, cabinet and case models
/// carry an Animator with the bool "Open". `ByPoldCamera` has a child 0. Each answer picture's
/// parent has the right-answer mark as child 1 and the wrong-answer mark as child 2.
class Eastage : public Component {
    KRIMBLE_COMPONENT(Eastage)
public:
    static inline Eastage* instance = nullptr;

    /// Parent of the device groups; all its children are hidden at set-up.
    GameObject* ElectronikObjParent = nullptr;
    GameObject* PhoneParent = nullptr;
    GameObject* ComputerParent = nullptr;
    GameObject* BicycleParent = nullptr;
    GameObject* CabineParent = nullptr;
    GameObject* CaseObj = nullptr;
    GameObject* IconsParent = nullptr;
    /// The answer pictures of a question case, each with a ButtonValue.
    std::vector<Image*> ReplyIcons;
    /// Unlocked phone screens by the record's index (0 to 2).
    std::vector<Texture2D*> PhoneSprites;
    /// Unlocked computer screen (entry 0).
    std::vector<Texture2D*> ComputerSprites;
    /// The camera whose pose the puzzle view starts from.
    Camera* ByVeskCamera = nullptr;
    /// The puzzle camera.
    Camera* ByPoldCamera = nullptr;
    /// Where a device model flies in from.
    Transform* startPos = nullptr;
    /// Where a revealed object is displayed.
    Transform* sonucObjeSergi = nullptr;
    ParticleSystem* spawnParticle = nullptr;
    /// Layer mask of the keys and enter buttons.
    int ButtonValueLayer = 0;
    /// The digits typed so far (one byte per digit, so positions count code units).
    std::string EnteredPassword;
    /// The chosen model's display; typed digits are appended to it.
    TextMesh* EnteredText = nullptr;
    /// Digits still to be entered.
    float NumberMaxPass = 3.f;
    /// Position of the digit being judged; -1 from Awake, 0 after the first key press.
    int stringValue = 0;
    /// Key presses are accepted.
    bool IsOnce = false;
    /// An enter-button press is accepted.
    bool IsEnterButton = false;
    /// Child index of the chosen model within its group.
    int ChildIndex = 0;
    /// The key pressed last.
    GameObject* ClickButton = nullptr;
    /// The chosen model, set when the code is judged.
    GameObject* NowObj = nullptr;
    /// The clone revealed from a cabinet or case.
    GameObject* NewInstanceObje = nullptr;

    void Describe(Reflect& r) override;

    /// Publishes `instance` and sets `stringValue` to -1.
    void Awake() override;
    /// Empties `instance` when it is this one.
    void OnDestroy() override;
    /// Key presses while `IsOnce`, then enter-button presses while `IsEnterButton`: one ray cast
    /// from the main camera (30 units, `ButtonValueLayer`) per press.
    void Update() override;

    /// Sets the stage up for the current case kind. Called by the case result flow once the
    /// hints are on the password panel.
    void ModController();
    /// The player tapped the answer picture whose ButtonValue is `MyButton`: right or wrong mark,
    /// then DelayWin or DelayFail after 1 s.
    void SelectModButtonController(ButtonValue* MyButton);
    /// Judges the whole typed code against the current record's password and plays the
    /// device's outcome. Called by name 0.4 s after the third digit, or by an enter button.
    void PasswordControll();
    /// Brings model `obj` in: face, particles, camera move from ByVeskCamera, then the model's
    /// scale and fly-in, ending in PosTamam (about 3.1 s).
    Sequence MoveObject(GameObject* obj);
    /// Completion of a model's fly-in: keys become active.
    void PosTamam();
    /// First step of a cabinet's or case's reveal; called by name 1.5 s after a right code.
    void KameraBackPos();
    /// Second step of the reveal: spin, camera punch, WinPanel after 1 s.
    void KameraBackPos2();
    /// Crying face, then the case controller's WIN hosted here.
    void WinPanel();
    /// The case controller's FAIL hosted here, and the main camera zooms to 40 degrees.
    void FailPanel();
    /// Slides the answer pictures away, then WIN.
    void DelayWin();
    /// Slides the answer pictures away, then FAIL.
    void DelayFail();

private:
    /// The group of models of the current case: a device group by category, or CaseObj.
    GameObject* CurrentGroup() const;
    /// The code of the current device or locked-case record.
    std::string ExpectedPassword() const;
    /// One press while keys are accepted: the digit, its feedback, and the end of entry.
    void KeyPress();
    /// One press while the enter button is armed.
    void EnterPress();
    /// Whether the press of this frame hits a key or an enter button; the hit object, or null.
    GameObject* PressedObject() const;

    /// A case has one verdict: later answers, right or wrong, are ignored.
    bool verdictGiven_ = false;
};

}  // namespace krimble
