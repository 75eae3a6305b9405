#pragma once
// Screen points for the runner: a UI object's centre or a 3D object's projection through the
// main camera, a body zone's collider centre, the control bound to a method.

#include <cstdint>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace krimble {

class Button;
class Component;
class Engine;
class GameObject;

/// What PointOfZone and PointOfBound look through, for a caller that asks many times a second
/// (the autoplay bot): the objects that could answer at all, in scene order, found again only
/// when the engine's hierarchy or components change. Which of them answers is still read
/// afresh on every call (activity, flags, fields), so the answers are those of a full walk.
/// One cache serves one engine.
class PointingCache {
public:
    /// Objects with a component that has a `controlMod` field, with that component.
    const std::vector<std::pair<GameObject*, Component*>>& Zones(Engine& engine);
    /// Objects with a Button component.
    const std::vector<GameObject*>& Buttons(Engine& engine);

private:
    struct Seen {
        const Engine* engine = nullptr;
        std::uint64_t structure = 0;
        /// Whether the list was made for this engine as it is now; notes it as made.
        bool Current(const Engine& engine);
    } zonesFor_, buttonsFor_;
    std::vector<std::pair<GameObject*, Component*>> zones_;
    std::vector<GameObject*> buttons_;
    /// Per component type, whether it has a `controlMod` field of its own.
    std::unordered_map<std::type_index, bool> zoneTypes_;
};

/// Where an object is on the screen, active or not: a UI object's centre, else its world
/// position projected by the main camera.
std::string ScreenOf(Engine& engine, const std::string& path, float& x, float& y);
/// ScreenOf for an active object (where press-on presses).
std::string PointOfObject(Engine& engine, const std::string& path, float& x, float& y);
/// The screen point of the first active body zone so named. With a cache, only the objects it
/// lists are looked at.
std::string PointOfZone(Engine& engine, const std::string& zone, float& x, float& y, PointingCache* cache = nullptr);
/// The centre of the first active, interactable control whose click is bound to Type.Method.
std::string PointOfBound(Engine& engine, const std::string& type, const std::string& method, float& x, float& y,
                         PointingCache* cache = nullptr);

}  // namespace krimble
