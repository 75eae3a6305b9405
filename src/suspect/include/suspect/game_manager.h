#pragma once
// The front desk: the customer's walk to the counter, the laugh value that shakes the handcuffs
// and lets the suspect escape, the code the suspect gives away one character at a time in a
// speech bubble, the police keypad and code check, and the suspect giving in.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

#include <string>
#include <vector>

namespace krimble {

class GameObject;
class Transform;
class SceneTween;
class Text;
class Image;
class Animator;
class ParticleSystem;

/// One per scene; published in `instance` when created.
class GameManager : public Component {
    KRIMBLE_COMPONENT(GameManager)
public:
    static inline GameManager* instance = nullptr;

    /// While set the touch step does nothing; one-way within a scene load.
    bool sifreTamam = false;
    /// The lock pieces of the restraints, shrunk by the break-free sequence.
    std::vector<SceneTween*> kilitlerAnim;
    /// Parent of the handcuff pieces, each with a scene-defined tween.
    Transform* kelepceParent = nullptr;
    float gidiklamaDegeri = 0.f;
    /// At least two entries: the window [0], [1] of the laugh value reported by a diagnostic line.
    std::vector<float> maxDegerler;
    bool laughsONCE = false;
    bool laughsEndONCE = false;
    /// Character positions in `sifre` and `sifreSon` are 16-bit code units; the codes are ASCII
    /// digits and underscores, so a byte index is the same position.
    /// Set at creation; a scene value replaces it.
    std::string sifre = "5827";
    /// One underscore per hidden character of `sifre`.
    std::string sifreSon = "____";
    Text* sifreText = nullptr;
    int sifreIndex = 0;
    /// Laughing time counted since the last give-away, seconds.
    float sifreTimer = 0.f;
    /// The current give-away interval, seconds.
    float sifreRandomDeg = 0.f;
    /// The speech bubble; its child 0 carries a text label.
    Transform* dialogObject = nullptr;

    GameObject* dukkanParent = nullptr;
    GameObject* gidiklamaParent = nullptr;
    /// The walking customer ("move" parameter, "turnRight" trigger); its object walks.
    Animator* musteriAnimator = nullptr;
    Transform* musteriDurmaPos = nullptr;
    Transform* koltukSonPos = nullptr;
    GameObject* musteriDialog = nullptr;
    GameObject* gamePanel = nullptr;
    bool kacti = false;
    /// The exhaustion meter; only its fill is read.
    Image* sliderYorulma = nullptr;
    Text* sliderText = nullptr;
    ParticleSystem* confetti = nullptr;
    GameObject* PanelComplete = nullptr;
    GameObject* PanelGameOver = nullptr;
    Transform* cameraFailPos = nullptr;
    /// Parent of the rope pieces, each with a rigid body.
    Transform* ipParent = nullptr;
    Transform* kelepceParcalar = nullptr;
    Animator* police = nullptr;
    /// Carries the scene tweens "yesil" and "kirmizi".
    Transform* alarmMesh = nullptr;
    GameObject* sifreDogru = nullptr;
    GameObject* sifreYanlis = nullptr;
    int tusIndex = 0;

    void Describe(Reflect& r) override;

    /// The front desk's scene promises: `maxDegerler` holds its window, the speech bubble has
    /// its text label at child 0.
    void CheckContract(ContractReport& report) const override;
    /// Publishes `instance` (`sifre` and `sifreSon` start as "5827" and "____" unless the scene
    /// sets them).
    void Awake() override;
    /// Empties `instance` when it is this one.
    void OnDestroy() override;

    /// The suspect is not laughing this physics step: opens the speech bubble with the next code
    /// character once the counted laughing time exceeds the drawn interval, stills the handcuffs
    /// and lets the laugh value decay. Called by the body step.
    void OnLaughsEnd();
    /// Once per laughing spell: writes the diagnostic line 9999999 when the laugh value lies in
    /// the `maxDegerler` window. Called by OnLaughsEnd.
    void OnLaughsEndONCE();
    /// Closes the speech bubble and uncovers one more leading character of the masked code;
    /// the last one starts SifreTamam. Called by name 0.5 s after the bubble opened.
    void DialogKapat();

    /// A laughing moment: counts this frame's or step's seconds, ends the interrogation on a full
    /// exhaustion meter, raises the laugh value (shaking the handcuffs) or, past 0.7, starts the
    /// escape. For scene controls and events.
    void OnLaughs();
    /// Sets `laughsONCE` if clear. For scene controls and events.
    void OnLaughsONCE();
    /// Walks the customer to the counter, turns, walks to the seat, then opens the dialog. For
    /// scene controls and events.
    void MusteriGetir();
    /// The customer dialog's accept button: swaps the shop for the interrogation room.
    void MusteriKabulBt();
    /// A police keypad key with digit `i`: a right digit startles the suspect; every key moves
    /// on to the next code character.
    void TusaBasti(int i);
    /// Judges the police's entry against `sifre` exactly and shows the won or the lost panel.
    void PolisBitti(const std::string& entered);

    /// The code is complete: stops touch, calm face, pulses the code, then shows the police.
    Sequence SifreTamam();
    /// The suspect is startled: scared face after 0.5 s, calm face 0.3 s later.
    Sequence Korkut();
    /// The suspect gives in: full meter caption, confetti, then the won panel.
    Sequence Oldu();
    /// The suspect escapes: broken handcuffs, falling ropes, then the lost panel and the fail
    /// camera pose.
    Sequence Kacti();
};

}  // namespace krimble
