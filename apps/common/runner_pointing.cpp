// Where the runner's press-on, press-zone and click-bound commands put the finger.

#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "runner_pointing.h"

#include <typeinfo>

namespace krimble {
namespace {

// Returns an error text, or an empty string on success. x and y are written only on success, so a
// caller's old values survive a failure. `what` serves only to word the error.
std::string Project(const Vector3& world, const std::string& what, float& x, float& y) {
    Camera* cam = Camera::main();
    if (!cam) return "no main camera to project " + what;
    const Vector3 p = cam->WorldToScreenPoint(world);
    // z is the depth in front of the camera. A point at or behind it would still yield x and y,
    // but they would not be a place on the screen.
    if (p.z <= 0) return what + " is behind the main camera";
    x = p.x;
    y = p.y;
    return {};
}

}  // namespace

std::string ScreenOf(Engine& engine, const std::string& path, float& x, float& y) {
    GameObject* o = engine.FindByPath(path);
    if (!o) return "no object at '" + path + "'";
    if (auto* rect = o->GetComponent<RectTransform>()) {
        // The layout runs before the rectangle is read, so that the centre reflects where the
        // element is now.
        UI::Layout();
        const Vector2 c = rect->screenRect().center();
        x = c.x;
        y = c.y;
        return {};
    }
    return Project(o->transform()->position(), "'" + path + "'", x, y);
}

// Checks activity, then leaves the rest to ScreenOf, which looks the path up again. An object
// under an inactive parent is refused too.
std::string PointOfObject(Engine& engine, const std::string& path, float& x, float& y) {
    GameObject* o = engine.FindByPath(path);
    if (!o) return "no object at '" + path + "'";
    if (!o->activeInHierarchy()) return "'" + path + "' is not active";
    return ScreenOf(engine, path, x, y);
}

namespace {

// Whether component `c` names the zone.
bool ZoneNamed(Component& c, const Json& zone) {
    // Describing the instance, not just its type, gives access to the value it holds at this
    // moment. A class-wide field is shared by the type and so can't name one object's zone.
    Reflect r;
    c.Describe(r);
    const FieldRef* f = r.FindField("controlMod");
    return f && !f->classWide && f->Read() == zone;
}

// The collider's centre is in the object's local space, hence the transform. Without a collider
// the local origin is used, which is the object's own position.
std::string ZonePoint(GameObject& o, const std::string& zone, float& x, float& y) {
    auto* col = o.GetComponent<Collider>();
    const Vector3 centre = o.transform()->TransformPoint(col ? col->center : Vector3(0));
    return Project(centre, "zone " + zone, x, y);
}

}  // namespace

// The reference is to the cache's own list, which a later call may refill. Inactive objects are
// listed as well, so the caller must filter them.
const std::vector<std::pair<GameObject*, Component*>>& PointingCache::Zones(Engine& engine) {
    if (zonesFor_.Current(engine)) return zones_;
    zones_.clear();
    for (GameObject* o : engine.SceneOrder())
        for (const auto& c : o->components()) {
            // Which fields a component has is its type's: each type is described once.
            auto [at, fresh] = zoneTypes_.try_emplace(std::type_index(typeid(*c)), false);
            // Answers per type outlive a rebuild: only zones_ is cleared, so a known type is not
            // described again.
            if (fresh) {
                Reflect r;
                c->Describe(r);
                const FieldRef* f = r.FindField("controlMod");
                at->second = f && !f->classWide;
            }
            if (at->second) zones_.emplace_back(o, c.get());
        }
    return zones_;
}

// An object is listed once, however many buttons it has. PointOfBound then fetches the button
// itself.
const std::vector<GameObject*>& PointingCache::Buttons(Engine& engine) {
    if (buttonsFor_.Current(engine)) return buttons_;
    buttons_.clear();
    for (GameObject* o : engine.SceneOrder())
        for (const auto& c : o->components())
            if (dynamic_cast<const Button*>(c.get())) {
                buttons_.push_back(o);
                break;
            }
    return buttons_;
}

// Compares, then records the new state at once, so a caller told false must rebuild its list
// before asking again. With version 7 noted and the engine at 8, the first call gives false and
// the next true. A new Seen has a null engine, so its first answer is false even at version 0.
bool PointingCache::Seen::Current(const Engine& engine) {
    const bool current = this->engine == &engine && structure == engine.structureVersion();
    this->engine = &engine;
    structure = engine.structureVersion();
    return current;
}

std::string PointOfZone(Engine& engine, const std::string& zone, float& x, float& y, PointingCache* cache) {
    // Body zones are colliders whose object carries a component with a `controlMod` field
    // naming the zone; found by reflection so the platform needs no game header.
    const Json name(zone);
    if (cache) {
        // The first match ends the search, even when its projection then fails.
        for (const auto& [o, c] : cache->Zones(engine))
            if (o->activeInHierarchy() && !o->IsDestroyed() && ZoneNamed(*c, name)) return ZonePoint(*o, zone, x, y);
        return "no active body zone " + zone;
    }
    for (GameObject* o : engine.SceneOrder()) {
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        for (const auto& c : o->components())
            if (ZoneNamed(*c, name)) return ZonePoint(*o, zone, x, y);
    }
    return "no active body zone " + zone;
}

std::string PointOfBound(Engine& engine, const std::string& type, const std::string& method, float& x, float& y,
                         PointingCache* cache) {
    UI::Layout();
    const std::vector<GameObject*>& candidates = cache ? cache->Buttons(engine) : engine.SceneOrder();
    for (GameObject* o : candidates) {
        if (!o->activeInHierarchy() || o->IsDestroyed()) continue;
        auto* b = o->GetComponent<Button>();
        if (!b || !b->interactable) continue;
        for (const MethodBinding& m : b->onClick.bindings) {
            if (m.method != method || !m.target) continue;
            // A binding that names a component must name this type. One that names none matches if
            // its target has a component of the type.
            if (!m.component.empty() ? m.component != type : !m.target->GetComponent(type)) continue;
            const Vector2 c = b->rectTransform() ? b->rectTransform()->screenRect().center() : Vector2(0);
            x = c.x;
            y = c.y;
            return {};
        }
    }
    return "no active control bound to " + type + "." + method;
}

}  // namespace krimble
