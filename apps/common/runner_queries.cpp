// The runner's expressions that read the renderer, the animator, the tweens, the physics and the
// touch surface: screen, material, texture, animator, state, playing, zone-at, hit and off-screen.

#include "platform/core/codec.h"
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/render/animator.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_module.h"
#include "runner_hooks.h"
#include "runner_pointing.h"
#include "suspect/controller.h"
#include "suspect/touch_manager.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace krimble {
namespace {

using Args = std::vector<std::string>;

// A destroyed object counts as missing. The error is set on failure but not cleared on success, so
// callers that test the text afterwards need it to be empty at the start.
GameObject* Live(Engine& e, const std::string& path, std::string& error) {
    GameObject* o = e.FindByPath(path);
    if (!o || o->IsDestroyed()) error = "no object at '" + path + "'";
    return o && !o->IsDestroyed() ? o : nullptr;
}

// "PATH.N": the object at PATH and slot N. A whole path that names an object wins, so an object
// whose name ends in ".2" is still found.
GameObject* ObjectAndSlot(Engine& e, const std::string& arg, std::size_t& slot, std::string& error) {
    slot = 0;
    if (GameObject* o = e.FindByPath(arg); o && !o->IsDestroyed()) return o;
    const auto dot = arg.rfind('.');
    if (dot != std::string::npos && dot > arg.rfind('/') && dot + 1 < arg.size() &&
        std::all_of(arg.begin() + static_cast<std::ptrdiff_t>(dot) + 1, arg.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // The length is limited before the conversion: six digits give at most 999999, which fits
        // an int, while atoi has no defined result for a number that doesn't fit.
        if (arg.size() - dot - 1 > 6) return error = "slot '" + arg.substr(dot + 1) + "' out of range", nullptr;
        // For "Room/Desk.2", when no object has that whole path, the slot becomes 2 and the object
        // looked up is "Room/Desk".
        slot = static_cast<std::size_t>(std::atoi(arg.c_str() + dot + 1));
        return Live(e, arg.substr(0, dot), error);
    }
    return Live(e, arg, error);
}

// Reads the first two arguments, which must exist. The point may be half written when this fails,
// so it is to be used only after true.
bool ParseScreenPoint(const Args& a, Vector2& p, std::string& error) {
    for (int i = 0; i < 2; ++i) {
        char* end = nullptr;
        const double d = std::strtod(a[i].c_str(), &end);
        const std::string what = i ? "Y" : "X";
        // strtod stops at the first character it can't use, so "12px" leaves a rest and is
        // refused. Empty text leaves none and needs its own test. The finite test refuses "nan",
        // "inf" and overflow such as "1e999".
        if (a[i].empty() || *end || !std::isfinite(d)) return error = what + " must be a number, got '" + a[i] + "'", false;
        // A finite double such as 1e39 is still too large for a float, and converting it would be
        // undefined.
        if (std::abs(d) > std::numeric_limits<float>::max()) return error = what + " '" + a[i] + "' is out of range", false;
        p[i] = static_cast<float>(d);
    }
    return true;
}

// The value is the array [x, y]. An inactive object is answered too, since ScreenOf doesn't look
// at activity.
bool ScreenPoint(Engine& e, const Args& a, Json& value, std::string& error) {
    float x = 0, y = 0;
    error = ScreenOf(e, a[0], x, y);
    if (!error.empty()) return false;
    value = Json::array({x, y});
    return true;
}

// Null has two meanings: a failure, with the error set, or a slot that holds no material, with the
// error left empty. Callers must therefore test the error, not the pointer.
Material* MaterialIn(Engine& e, const std::string& arg, std::string& error) {
    std::size_t slot = 0;
    GameObject* o = ObjectAndSlot(e, arg, slot, error);
    if (!o) return nullptr;
    Renderer* r = o->GetComponent<Renderer>();
    if (!r) return error = "'" + o->Path() + "' has no renderer", nullptr;
    // Slots count from 0, but the message counts from 1: asking for slot 3 of 2 reads "has 2
    // material slots, not 4".
    if (slot >= r->sharedMaterials.size())
        return error = "'" + o->Path() + "' has " + std::to_string(r->sharedMaterials.size()) + " material slots, not " +
                       std::to_string(slot + 1),
               nullptr;
    return r->sharedMaterials[slot];
}

bool MaterialName(Engine& e, const Args& a, Json& value, std::string& error) {
    Material* m = MaterialIn(e, a[0], error);
    if (!error.empty()) return false;
    // An empty slot is a valid answer and gives a JSON null.
    value = m ? Json(m->name) : Json();
    return true;
}

// A renderer's material's main texture; an object without a renderer (an image, a sprite) shows
// its sprite.
bool TextureName(Engine& e, const Args& a, Json& value, std::string& error) {
    std::size_t slot = 0;
    GameObject* o = ObjectAndSlot(e, a[0], slot, error);
    if (!o) return false;
    if (!o->GetComponent<Renderer>()) {
        // The first component with a sprite field of its own decides. The slot plays no part here.
        for (const auto& c : o->components()) {
            Reflect r;
            c->Describe(r);
            if (const FieldRef* f = r.FindField("sprite"); f && !f->classWide) return value = f->Read(), true;
        }
        return error = "'" + o->Path() + "' has no renderer or sprite", false;
    }
    // Resolves the argument again, this time to reach the slot's material. The lookup above only
    // chose between renderer and sprite.
    Material* m = MaterialIn(e, a[0], error);
    if (!error.empty()) return false;
    value = m && m->mainTexture ? Json(m->mainTexture->name) : Json();
    return true;
}

Animator* AnimatorOf(Engine& e, const std::string& path, std::string& error) {
    GameObject* o = Live(e, path, error);
    if (!o) return nullptr;
    Animator* a = o->GetComponent<Animator>();
    if (!a) error = "'" + path + "' has no Animator";
    return a;
}

// The check covers the parameter's name, not its kind. Names used only in transition conditions
// are accepted along with the declared ones.
bool AnimatorBool(Engine& e, const Args& a, Json& value, std::string& error) {
    Animator* anim = AnimatorOf(e, a[0], error);
    if (!anim) return false;
    // A name the animator neither declares nor tests is a misspelling: GetBool would say false.
    bool known = std::any_of(anim->parameters.begin(), anim->parameters.end(),
                             [&](const AnimatorParameter& p) { return p.name == a[1]; });
    for (const AnimatorTransition& t : anim->transitions)
        for (const AnimatorCondition& c : t.conditions) known |= c.parameter == a[1];
    if (!known) return error = "the Animator of '" + a[0] + "' has no parameter '" + a[1] + "'", false;
    value = anim->GetBool(a[1]);
    return true;
}

bool StateName(Engine& e, const Args& a, Json& value, std::string& error) {
    Animator* anim = AnimatorOf(e, a[0], error);
    if (!anim) return false;
    value = std::string(anim->currentStateName());
    return true;
}

// PATH: its particle system or any of its scene tweens plays; PATH#ID: its scene tweens of that id.
bool Playing(Engine& e, const Args& a, Json& value, std::string& error) {
    std::string path = a[0], id;
    const auto hash = path.rfind('#');
    if (hash != std::string::npos && hash > path.rfind('/')) {
        // "Room/Box#open" becomes the path "Room/Box" and the id "open". With nothing after the
        // hash the id is empty, which asks about the whole object as a plain path does.
        id = path.substr(hash + 1);
        path.resize(hash);
    }
    GameObject* o = Live(e, path, error);
    if (!o) return false;
    // Two flags keep "there but stopped", which answers false, apart from "nothing there", which
    // is an error.
    bool found = false, playing = false;
    for (SceneTween* t : o->GetComponents<SceneTween>())
        if (id.empty() || t->id == id) {
            found = true;
            playing |= t->isPlaying();
        }
    // A particle system has no id to match here, so it counts only when none was given.
    if (id.empty())
        if (ParticleSystem* ps = o->GetComponent<ParticleSystem>()) {
            found = true;
            playing |= ps->isPlaying();
        }
    if (!found)
        return error = id.empty() ? "'" + path + "' has no particle system or scene tween"
                                  : "'" + path + "' has no scene tween '" + id + "'",
               false;
    value = playing;
    return true;
}

// The first match in scene order wins. Both the object and the component itself must be active, so
// a disabled surface is passed over.
TouchManager* LiveTouchSurface(Engine& e) {
    for (GameObject* o : e.SceneOrder())
        if (!o->IsDestroyed() && o->activeInHierarchy())
            if (auto* t = o->GetComponent<TouchManager>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// A press reaches the body only through the touch surface: a control over the point takes it.
bool ZoneAtPoint(Engine& e, const Args& a, Json& value, std::string& error) {
    Vector2 p;
    if (!ParseScreenPoint(a, p, error)) return false;
    TouchManager* touch = LiveTouchSurface(e);
    if (!touch) return error = "no active touch surface (TouchManager) in the scene", false;
    // If the press would land on any object but the touch surface's own, ZoneAt isn't asked. A
    // zone under a button thus reads "NONE", just like a point that misses the body.
    Controller* zone = e.Module<UIModule>().PressTargetAt(p) == touch->gameObject() ? touch->ZoneAt(p) : nullptr;
    value = zone ? Json(std::string(EnumName(zone->controlMod))) : Json("NONE");
    return true;
}

bool HitAtPoint(Engine&, const Args& a, Json& value, std::string& error) {
    Vector2 p;
    if (!ParseScreenPoint(a, p, error)) return false;
    int mask = Physics::kAllLayers;
    if (a.size() > 2) {
        char* end = nullptr;
        errno = 0;
        // Base 0 lets the mask be written as 16, 0x10 or 020. errno is cleared first because a
        // successful call doesn't reset it.
        const long long m = std::strtoll(a[2].c_str(), &end, 0);
        // Signed and unsigned 32-bit forms are both accepted: -1 and 0xFFFFFFFF give the same
        // mask, with every bit set.
        if (a[2].empty() || *end || errno || m < INT_MIN || m > UINT_MAX)
            return error = "LAYERMASK must be a 32-bit integer, got '" + a[2] + "'", false;
        mask = static_cast<int>(static_cast<unsigned>(m));
    }
    if (!Camera::main()) return error = "no main camera", false;
    RaycastHit hit;
    // A ray that hits nothing is an answer, JSON null, and not an error.
    value = Physics::RaycastFromCamera(Camera::main(), p, Physics::kMaxRayDistance, mask, hit) && hit.gameObject
                ? Json(hit.gameObject->Path())
                : Json();
    return true;
}

// What must be on the screen for an object to be wholly in frame: the corners of its collider's
// box (a sphere's or a capsule's bounding box) when it has one, else its position. A UI object's
// rectangle is on the screen already (OffScreen takes it as it is).
std::vector<Vector3> FramePoints(GameObject& o) {
    const Transform* t = o.transform();
    const Collider* col = o.GetComponent<Collider>();
    if (!col) return {t->position()};
    // The shape is built with the world scale, so its sizes are already scaled. The corners below
    // are therefore only rotated and moved; scaling them again would count the scale twice.
    const ShapeDesc s = col->Shape(t->lossyScale());
    Vector3 half = s.halfExtents;
    if (s.type != ShapeDesc::Type::BOX) half = Vector3(s.radius);
    // Overrides the radius along the capsule's own axis. Radius 0.5, height 2 and axis 1 give half
    // extents of 0.5, 1 and 0.5.
    if (s.type == ShapeDesc::Type::CAPSULE) half[s.axis] = s.height * 0.5f;
    const Vector3 centre = t->TransformPoint(col->center);
    std::vector<Vector3> corners;
    for (int i = 0; i < 8; ++i) {
        // Each of the three low bits of i picks the side on one axis: i = 5 is binary 101, so x
        // and z are positive and y is negative.
        const Vector3 sign{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        corners.push_back(centre + t->rotation() * (half * sign));
    }
    return corners;
}

// The objects among the arguments not shown whole on the screen: a UI object's rectangle, anything
// else through the main camera.
bool OffScreen(Engine& e, const Args& a, Json& value, std::string& error) {
    // The value lists the offending paths as they were given, and is an empty array when
    // everything is in frame. One missing object fails the whole expression.
    const auto w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    value = Json::array();
    for (const std::string& path : a) {
        GameObject* o = Live(e, path, error);
        if (!o) return false;
        if (const auto* rect = o->GetComponent<RectTransform>()) {
            UI::Layout();
            const UIRectangle r = rect->screenRect();
            // Touching the edge still counts as on the screen: on a width of 1080, a rectangle
            // from 0 to 1080 passes.
            if (r.x < 0 || r.y < 0 || r.x + r.width > w || r.y + r.height > h) value.push_back(path);
            continue;
        }
        const Camera* cam = Camera::main();
        // Only objects without a rectangle need the camera, so a query about UI objects alone
        // works without one.
        if (!cam) return error = "no main camera to see '" + path + "' through", false;
        for (const Vector3& p : FramePoints(*o)) {
            const Vector3 s = cam->WorldToScreenPoint(p);
            // One corner outside is enough, and the break keeps the path from being listed twice.
            // A corner at or behind the camera counts as outside whatever its x and y.
            if (s.z <= 0 || s.x < 0 || s.x > w || s.y < 0 || s.y > h) {
                value.push_back(path);
                break;
            }
        }
    }
    return true;
}

}  // namespace

// The two numbers are the fewest and most arguments. The functions index their arguments without
// checking the count, so a lower minimum here would let them read past the end.
std::vector<RunnerExpression> SceneExpressions() {
    return {
        {"screen", 1, 1, "screen PATH", ScreenPoint},
        {"material", 1, 1, "material PATH[.N]", MaterialName},
        {"texture", 1, 1, "texture PATH[.N]", TextureName},
        {"animator", 2, 2, "animator PATH PARAM", AnimatorBool},
        {"state", 1, 1, "state PATH", StateName},
        {"playing", 1, 1, "playing PATH[#ID]", Playing},
        {"zone-at", 2, 2, "zone-at X Y", ZoneAtPoint},
        {"hit", 2, 3, "hit X Y [LAYERMASK]", HitAtPoint},
        {"off-screen", 1, 64, "off-screen PATH...", OffScreen},
    };
}

}  // namespace krimble
