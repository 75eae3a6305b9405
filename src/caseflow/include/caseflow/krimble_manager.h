#pragma once
// The case controller: runs one case from the scene load to the next load. It owns the screen
// panels, the lights, the moving camera, both interrogation meters, the hints collected so far
// and the suspect model.

#include "caseflow/krimble_callbacks.h"
#include "caseflow/panels.h"
#include "caseflow/player.h"
#include "platform/core/component.h"
#include "platform/core/sequence.h"
#include "platform/tween/animation_curve.h"
#include "suspect/controller.h"

#include <vector>

namespace krimble {

class CustomerManager;
class GameObject;
class GoldEffect;
class Image;
class ParticleSystem;
class Text;
class Transform;

/// One per scene; published in `instance` when created. Every other component reaches it only
/// through `instance`.
class KrimbleManager : public Component {
    KRIMBLE_COMPONENT(KrimbleManager)
public:
    PANELS panels;
    /// The interrogation is live: a release ends the tool's work and the body reacts.
    bool isGameStarted = false;
    static inline KrimbleManager* instance = nullptr;
    /// Registers the grants of the special mission, prize item, five-fold fee, skip and free
    /// coin routes with the ad service (at start-up).
    static void RegisterRewardGrants();
    /// Coins the free-coin offer pays.
    static constexpr int kFreeCoins = 300;
    /// The restraint meter's warning band begins here: the handcuffs shake from it on.
    static constexpr float kHandcuffWarning = 0.4f;
    /// Restraint meter; above 1 the suspect breaks free.
    float tortureDeger = 0.f;
    /// Laugh meter: 0.122 once created, 1 when complete.
    float sliderDeger = 0.f;
    /// Both meters are frozen for the rest of the load.
    bool fail = false;
    /// A tool works a body zone now.
    bool isTorture = false;
    /// Each child carries a scene tween played while the restraint meter is high.
    Transform* kelepceParent = nullptr;
    Transform* kelepceParcalar = nullptr;
    /// Each child has a rigid body, kinematic until the suspect breaks free.
    Transform* ipParent = nullptr;
    Transform* cameraFailPos = nullptr;
    OnFailKrimble onFailKrimble;
    /// Children 2, 3 and 4 of its parent are the three stage markers.
    Image* sliderImage = nullptr;
    /// Where a new hint flies to.
    Transform* ipucuParent = nullptr;
    /// Child 0 holds the male models, child 1 the female models.
    Transform* KrimblePlayerParent = nullptr;
    OnCompleteKrimble onCompleteKrimble;
    /// The confession bubble: a Text among its descendants, scene tweens "1" and "2" on child 2.
    /// A special mission replaces it by koyunDialog.
    Transform* dialogImage = nullptr;
    /// The hint objects made in this case, in the order they were made.
    std::vector<Transform*> ipucuTempList;
    CustomerManager* musteriManager = nullptr;
    GoldEffect* goldEffect = nullptr;
    /// Completed stages, 0 to 3.
    int sliderAsamaIndex = 0;
    /// Entries from 0 are the male models, entries 10 to 19 the female models.
    std::vector<PLAYER> players;
    PLAYER currentPlayer;
    /// The camera that renders the game, moved between the menu, interrogation and confession poses.
    GameObject* mainMenuCamera = nullptr;
    /// Its pose is the interrogation view.
    GameObject* gameCamera = nullptr;
    Transform* cameraItirafPos = nullptr;
    AnimationCurve FlashEase;
    AnimationCurve EaseItiraf;
    ParticleSystem* typingParticle = nullptr;
    ParticleSystem* asamaSuccessParticle = nullptr;
    ParticleSystem* gulmeParticleEfekt = nullptr;
    ParticleSystem* endConfetti = nullptr;
    /// Its emission is on while a tool works.
    ParticleSystem* plusEffect = nullptr;
    Text* firstPanelSoruText = nullptr;
    Transform* firstGameStartPos = nullptr;
    Transform* firstGameEndPos = nullptr;
    Text* kazancText = nullptr;
    Text* kazancEkstraText = nullptr;
    Text* paraText = nullptr;
    std::vector<Text*> coinTextArray;
    GameObject* menuLight = nullptr;
    GameObject* gameLight = nullptr;
    /// Children 0 to 5 and an Animator with the bool "dragAnim"; child 0 is the tutorial's pointer.
    GameObject* tutorialPanel = nullptr;
    bool isOzelGorev = false;
    Transform* koyunDialog = nullptr;
    float tutorialTimer = 0.f;
    GameObject* freeCoinObj = nullptr;
    bool tutorial = false;
    /// New presses are ignored while a confession plays.
    bool touchOff = false;
    int ipucuSayacIndex = 0;
    /// Child 1 pulses; the Text at child 0 of child 0 of child 1 shows the count.
    Transform* ipucuSayacParent = nullptr;
    /// Child 0 holds the collected hints.
    Transform* tipsPanel = nullptr;

    void Describe(Reflect& r) override;
    /// The children, components and suspect entries the case addresses by index: the stage
    /// markers, the bubbles, the hint counter, the two model groups and the layout of `players`
    /// (20 entries when a case of the scene's catalogue has a female suspect).
    void CheckContract(ContractReport& report) const override;

    // Case controller and screens.
    /// Publishes `instance`, subscribes GameComplete to onCompleteKrimble (first of all
    /// subscribers) and sets the laugh meter to 0.122.
    void Awake() override;
    /// Empties `instance` when it is this one.
    void OnDestroy() override;
    /// Shows the main menu (and sometimes the free-coins offer) to a returning player, or the
    /// first-case panel with the customer walking in; then refreshes the coin labels.
    void Start() override;
    /// Scene control: reports the level start, then opens the pending special mission's offer or
    /// brings the next customer in.
    void NextTask();
    /// Scene control accepting a case: starts AfterStartGame and returns.
    void StartGame();
    /// From the menu into the interrogation: lights, fade, camera, then the game panel and the
    /// tool in hand (and the prize-item offer when due). Also started by the special mission.
    Sequence AfterStartGame();
    /// Picks this case's suspect model, stores the pick as krimbleCharIndex, hands its mesh to
    /// the body reactions and shows only that model. Called by CustomerManager.
    void GetPlayer();
    /// Shows the stored suspect model again (repairing an out-of-range index); scene control.
    void SetPlayer();
    /// Counts every coin label from the stored cointemp to coin over 0.3 s, restarting the coin
    /// burst when the count rises.
    void UpdateCoinTexts();

    // Laugh meter and stages.
    /// A tool is on body zone `_mod` this physics step (NULL_: none). Called by TouchManager
    /// after it has told the body.
    void OnTorture(Controller::CONTROL_MOD _mod);
    /// The tool's work ends; completes the second stage early above 0.58. Called on release, by
    /// the confession, the break-free and the end of the tutorial.
    void TortureExit();
    /// Every physics step: the tutorial's work, then the meter update.
    void FixedUpdate() override;
    /// One confession: camera move, the hint in the bubble, its flight to the counter.
    Sequence AsamaTamamlandi();
    /// Files a flown hint under the hints panel and counts it; run when its flight ends.
    void IpucuSayacArttir(Transform* _dialogTemp);
    /// Scene control: opens the hints panel when closed, closes it when open.
    void IpucuPanelAc();
    /// The suspect breaks free: raises onFailKrimble, bursts the restraints, then the fail panel.
    Sequence Fail();

    // Case result and payout.
    /// First subscriber of onCompleteKrimble: ends the interrogation and starts AfterGameComplete.
    void GameComplete();
    /// Moves the hints onto the password panel and opens the puzzle (or wins a special mission).
    Sequence AfterGameComplete();
    /// A won case: progress and analytics, hints fly off, then the win panel and the payout
    /// texts. Started by the puzzle (on its own component) and by a special mission.
    Sequence WIN();
    /// A lost case: analytics and the case count, hints fly off, then the fail panel. Started
    /// by the puzzle and by the end of the break-free. Declared as (FAIL) so that a test's
    /// FAIL() macro does not rewrite it; call it as (km.FAIL)() where that macro is defined.
    Sequence(FAIL)();
    /// Win and fail panel control: asks for an interstitial, then collects the fee (`_win`) or
    /// reloads at once.
    void GetBt(bool _win);
    /// Credits the fee when `_win`, counts the labels up, and reloads 2 s later.
    Sequence AfterGetBt(bool _win);
    /// Win panel control: five times the fee after a rewarded view ("X5"). The argument is unused.
    void X5Bt(bool _fail);
    /// Result panel control: skip the case after a rewarded view ("skipCase").
    void SkipCaseBT();
    /// Grant of "skipCase": counts the case as finished without pay and reloads.
    void SkipCaseAfterRW();

    // Side offers.
    /// Special-mission panel control: requests the "specialduty" view.
    void AcceptOzelGorev();
    /// Grant of "specialduty": starts the interrogation as a special mission.
    void AcceptOzelGorevAfterRW();
    /// Special-mission panel control: turns it down and brings a normal customer in.
    void CloseOzelGorev();
    /// Prize-item panel control: hides the panel and requests the "getprizeitem" view.
    void GetPrizeItemBT();
    /// Grant of "getprizeitem": the lowest locked tool becomes owned and is taken in hand.
    void OnGetPrizeItemSuccess();
    /// Prize-item panel control: hides the panel; the lowest locked tool becomes offered.
    void ClosePrizeITEMPanel();
    /// Free-coins control: hides itself and requests the "freeCoin" view.
    void FreeCoinBt();
    /// Grant of "freeCoin": 300 coins and the labels count up.
    void AfterFreeCoinADS();

    // Tutorial.
    /// Scene control: starts the tutorial and shows its panel.
    void StartTutorial();
    /// Ends the tutorial on real time: the pause's 2 s, the end of the scripted work, the
    /// closing zoom.
    Sequence TutorialBitir();

private:
    /// The tutorial's part of a physics step of `dt` seconds; runs while `tutorial`, even when
    /// the meters are frozen.
    void TutorialStep(float dt);
    /// The tutorial's moment stops game time under this name: the player's pause, or an SDK
    /// over the screen, may stop it too, and ending one must not restart a game another holds.
    static constexpr const char* kTutorialHold = "tutorial";
    /// The tutorial's pause has begun; a press during its closing must not pause it again, and
    /// the scripted drag does not start again.
    bool tutorialPaused_ = false;
    /// The meters' part of a physics step of `dt` seconds.
    void MeterStep(float dt);
    /// Every stage of this case is complete (the special mission has one).
    bool LaughMeterComplete() const;
    /// Puts a filed hint in the next row of the hints panel's list.
    void FileHint(Transform* hint, Transform* list);
    /// Flashes stage marker `marker` (a child of sliderImage's parent), sets the laugh meter
    /// to `value`, counts the stage and starts its confession.
    void CompleteStage(int marker, float value);
    /// Plays (or rewinds) the scene tween of every handcuff under kelepceParent.
    void ShakeHandcuffs(bool shake);
    /// Gives mainMenuCamera the world pose of gameCamera.
    void TakeGameCameraPose();
    /// Shows the customer object and has it walk in; the problem dialog opens on arrival.
    void BringCustomer();
    /// Adds the fee to the stored coins, once per case, and withdraws a five-fold view still
    /// on its way; the unpaid fee is cleared in the same transaction.
    void CreditFee();
    /// Credits the fee a won case left unpaid (its result screen was quit), in one transaction
    /// with clearing it; the start's coin count-up then plays the coin burst.
    void CreditUnpaidFee();

    /// A result control (collect or leave) was used; the case's reload is on its way.
    bool resultTaken_ = false;
    /// The fee of this case was credited.
    bool feePaid_ = false;
    /// The suspect's strain has been heard since the restraint meter last came into the
    /// handcuffs' band; it sounds again after the meter falls below it.
    bool strainHeard_ = false;
    /// Game time of the coin counter's last tick sound, and the number it showed then.
    float coinTickAt_ = -1.f;
    int coinTickShown_ = -1;
};

}  // namespace krimble
