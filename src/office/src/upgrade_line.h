#pragma once
// The three upgrade lines of UnlockManager seen through one shape, so that buying, showing and
// refreshing are written once. Internal to the shop.

#include "office/unlock_manager.h"

#include <string_view>
#include <vector>

namespace krimble {

class CameraScript;
class GameObject;
class Image;
class StoredInt;
class Text;
class Transform;

inline constexpr int kUpgradeLines = 3;
inline constexpr int kFurnitureLine = 0;
inline constexpr int kDecorLine = 1;
inline constexpr int kTortureLine = 2;

/// References into one line's fields of an UnlockManager; valid while the manager lives.
struct UpgradeLine {
    std::string_view name;
    std::vector<float>& prices;
    std::vector<float>& ads;
    int& level;
    /// Store key of the level.
    const char* key;
    StoredInt& adCounter;
    GameObject* itemParent;
    GameObject* punch;
    GameObject* effectParent;
    std::string_view route;
    Text* priceText;
    Text* levelText;
    Image* colorPanel;
    Image* adsPanel;
    bool& maxFlag;
    /// Registered name of the effect operation, called by name after a purchase.
    const char* effectMethod;

    int lastLevel() const { return static_cast<int>(prices.size()) - 1; }
    /// The line has an item after the current one.
    bool HasNext() const { return level < lastLevel(); }
    /// Item `item` is sold for a rewarded view only. Entries missing from the ad table mean coins.
    bool AdOnly(int item) const {
        return item >= 0 && item < static_cast<int>(ads.size()) && ads[static_cast<std::size_t>(item)] == 1.f;
    }
    float Price(int item) const { return prices[static_cast<std::size_t>(item)]; }
};

/// Line 0 furniture, 1 decor, 2 tables; `line` must be one of them.
UpgradeLine LineOf(UnlockManager& m, int line);

/// The stored level of the line (0 when missing), kept within the line's levels: a level beyond
/// the last one (a table shortened since it was stored) is read as the last, with one warning.
int ReadStoredLevel(const UpgradeLine& line);

/// The view script on the case controller's main-menu camera, or null.
CameraScript* MenuCameraScript();

/// Activates or deactivates the object of a widget or an object; null does nothing.
void SetShown(GameObject* o, bool on);
void SetShown(const Component* c, bool on);

}  // namespace krimble
