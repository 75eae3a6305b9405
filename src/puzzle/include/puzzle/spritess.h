#pragma once
// A device model: a random wallpaper for a phone each time it is shown, and the parts hidden
// when the device is unlocked.

#include "platform/core/component.h"

#include <vector>

namespace krimble {

class GameObject;
class Texture2D;

/// Scene contract: with `Phone` set, the model carries a MeshRenderer and `BackGrounds` is not
/// empty.
class Spritess : public Component {
    KRIMBLE_COMPONENT(Spritess)
public:
    /// Phone wallpapers.
    std::vector<Texture2D*> BackGrounds;
    /// Parts hidden when the device is unlocked.
    std::vector<GameObject*> CloseObjes;
    bool Phone = false;
    /// Kind marks; nothing reads them.
    bool Computer = false;
    bool Cabine = false;
    bool Case = false;

    void Describe(Reflect& r) override;

    /// A phone gets a wallpaper drawn uniformly from `BackGrounds` as its material's main
    /// texture; other models are left alone.
    void OnEnable() override;

    /// Hides every object of `CloseObjes`. Called by the puzzle stage on a right code.
    void CloseObj();
};

}  // namespace krimble
