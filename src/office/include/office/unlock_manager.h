#pragma once
// The office's three upgrade lines (furniture, decor, interrogation tables): levels restored
// from the store, the items of those levels on show, the shop panel, purchases for coins or a
// rewarded view, the switch between office and upgrade views, and the customer's problem dialog.

#include "platform/core/component.h"
#include "platform/core/sequence.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace krimble {

class GameObject;
class Image;
class Text;

/// One per scene; published in `_instance` when created.
///
/// Per line, with price table P and ad table A: item i costs P[i] coins, or a rewarded view when
/// A[i] is exactly 1; the level L runs 0 to len(P) - 1.
/// Scene contract: each item parent has at least len(P) children, each ad table at least len(P)
/// entries; furniture items have children 0 and 1, decor items a scene tween "closedecor" and a
/// child 0.
class UnlockManager : public Component {
    KRIMBLE_COMPONENT(UnlockManager)
public:
    static inline UnlockManager* _instance = nullptr;
    /// Registers the grants of the three upgrade routes with the ad service (at start-up).
    static void RegisterRewardGrants();

    /// Test label: the coin count, every frame.
    Text* denemelikcointext = nullptr;
    GameObject* detective = nullptr;
    GameObject* customer = nullptr;
    GameObject* upgradePanel = nullptr;
    GameObject* tapToPlayPanel = nullptr;
    GameObject* upgradeMarketBt = nullptr;
    /// The line is at its maximum; set by SetCanvas.
    bool furnituremax = false;
    bool decormax = false;
    bool torturemax = false;
    /// Punch objects that jolt while an item of the line is bought.
    GameObject* furnitureparentobject = nullptr;
    GameObject* decorparentobject = nullptr;
    GameObject* tortureparentobject = nullptr;
    Text* furniturepricetext = nullptr;
    Text* furnitureleveltext = nullptr;
    Text* decorpricetext = nullptr;
    Text* decorleveltext = nullptr;
    Text* torturepricetext = nullptr;
    Text* tortureleveltext = nullptr;
    /// Overlays marking the next item as not buyable for coins (too dear, or line at maximum).
    Image* furniturecolorpanel = nullptr;
    Image* decorcolorpanel = nullptr;
    Image* torturecolorpanel = nullptr;
    /// Overlays marking the next item as ad-only.
    Image* furnitureADSpanel = nullptr;
    Image* decorADSpanel = nullptr;
    Image* tortureADSpanel = nullptr;
    std::vector<float> furnishingsPrices{0, 10, 50, 100, 200, 300, 500};
    std::vector<float> furnishingsPricesADS;
    std::vector<float> decorPrices{0, 10, 50, 100, 200};
    std::vector<float> decorPricesADS;
    std::vector<float> torturePrices{0, 10, 50, 100, 200};
    std::vector<float> torturePricesADS;
    /// Levels, restored from the store before the first frame; child i of a parent is item i.
    int furnishingIndex = 0;
    GameObject* furnishingParent = nullptr;
    int decorIndex = 0;
    GameObject* decorParent = nullptr;
    int tortureIndex = 0;
    GameObject* tortureParent = nullptr;
    /// Parents of the particle effects played after a purchase of each line.
    GameObject* masaUpgradeEffectParent = nullptr;
    GameObject* iskenceUpgradeEffectParent = nullptr;
    GameObject* dekorUpgradeEffectParent = nullptr;
    /// The problem dialog, shown and hidden by activating its object.
    Image* dialogBackGround = nullptr;
    Text* dialogText = nullptr;
    Text* dialogFiyatText = nullptr;
    /// A customer was brought in during this load, so the dialog is owed.
    bool dialogActive = false;

    void Describe(Reflect& r) override;
    /// Reports item parents with fewer than len(P) children, ad tables shorter than their price
    /// tables, furniture items without two parts and decor items without a part or "closedecor".
    void CheckContract(ContractReport& report) const override;

    /// Publishes `_instance`.
    void Awake() override;
    /// Empties `_instance` when it is this one, so that the ad service never grants through a
    /// destroyed shop between a scene's teardown and the next load.
    void OnDestroy() override;
    /// Restores the levels and applies the ad-offer rule (an ad-only next item is sold for coins
    /// from its second consecutive load on), then PrefChecks and OpenPeople(false).
    void Start() override;
    /// Writes the coin count to the test label; test aid in the upgrade view: I adds and D takes
    /// 50 coins, the balance kept within 0 and the largest int.
    void Update() override;

    /// Shows the problem text and fee; nothing while firstGame is 0 or while the upgrade view
    /// is up (OpenPeople(true) shows it on the way back). Completion of a customer's arrival.
    void ShowDialog();
    void HideDialog();
    /// Control: hides the dialog.
    void OnOpenUpgrade();
    /// Control: shows the dialog again if owed.
    void OnOffUpgrade();
    /// To the office view; the panels return when the camera arrives, with the dialog if `onBt`
    /// and owed.
    void OpenPeople(bool onBt);
    /// To the upgrade view; the shop panel appears when the camera arrives.
    void ClosePeople();
    /// Buy buttons: nothing at the maximum or when too dear; an ad-only item requests a rewarded
    /// view instead. The item is granted 0.3 s later, when the purchase animation ends.
    void UnlockNextFurniture();
    void UnlockNextDecor();
    void UnlockNextTortune();
    /// A rewarded view for line `_index` (0 furniture, 1 decor, 2 tables) was displayed: grants
    /// its next item without charging coins, stored at once; the purchase animation plays once
    /// the ad has closed. Other indices do nothing. Called by the ad service.
    void UpgradeAfterADS(int _index);
    /// Refreshes prices, levels, overlays and maximum flags of the shop panel, then the coin
    /// labels.
    void SetCanvas();
    /// Restores each level from the store (storing 0 when the key is missing), then shows the
    /// items of the current levels.
    void PrefChecks();
    void OpenReleatedObjects();
    void OpenReleatedFurnishings();
    void OpenReleatedDecors();
    void OpenTortureTables();
    void CloseFurnishings();
    void CloseDecors();
    void CloseTortureTables();
    /// After 0.1 s of game time activates `go` and runs the open step of the line named by
    /// `dtweenkey` ("openfurniture", "opendecor" or "opentorture").
    Sequence waitandOpenObject(GameObject* go, std::string dtweenkey);
    /// Play every particle effect under the line's effect parent; called by name 0.2 s after a
    /// purchase.
    void GetMasaEfekt();
    void GetDekorEfekt();
    void GetISkenceEfekt();

private:
    /// Buy request of line 0 (furniture), 1 (decor) or 2 (tables) from its button.
    void RequestPurchase(int line);
    /// The purchase animation of `line`; the item is granted when the camera arrives, unless
    /// `stored` (a rewarded view's item, stored at the grant).
    void RunPurchase(int line, bool forCoins, bool stored = false);
    void CompletePurchase(int line, bool forCoins, bool stored);
    /// Close and open steps of `line` for its current level.
    void ShowLevelItems(int line);
    /// Wraps `f` so that it does nothing once this component is gone (tween completions may
    /// outlive it).
    std::function<void()> WhileAlive(std::function<void()> f);

    /// A purchase of the line runs: its request was accepted and its animation has not ended.
    /// Further requests for that line are ignored meanwhile.
    std::array<bool, 3> purchasing_{};
    /// Per line, the coins promised to its running coin purchase (charged on arrival); a new coin
    /// purchase must be covered by the balance without those of the other lines.
    std::array<int, 3> reservedCoins_{};
    /// The shop's upgrade view was asked for and not left since. A problem dialog owed meanwhile
    /// waits for the way back to the office view, where it belongs.
    bool inUpgradeView_ = false;
};

}  // namespace krimble
