/*
 * Builds a small engine scene and steps it by hand, for tests that drive the shop, the camera and
 * the views. SetUp resets the process-wide state; Launch registers Build as the "office" scene,
 * loads it and ticks one frame, after which a test calls shop methods and moves time on with Frame
 * or Advance. Build makes the objects afresh at each load, while coins and stored levels live
 * outside the scene and pass from one load to the next. Set cameraStart, withAdService and the
 * stored keys before Launch, since the load reads them.
 */
#pragma once
// A small office built in code: the main-menu camera with its three view markers, the shop with
// its three lines of items, punch objects and effects, the shop panel's labels and overlays,
// the problem dialog and the drag widget. The case controller is wired but never started (its
// object stays inactive), so only the shop and the cameras run.

#include "caseflow/krimble_manager.h"
#include "office/camera_rotate_around_target.h"
#include "office/camera_script.h"
#include "office/free_cam_upgrade.h"
#include "office/unlock_manager.h"
#include "platform/core/core.h"
#include "platform/input/input_module.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/store/key_value_store.h"
#include "platform/tween/scene_tween.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"
#include "services/ads_manager_krimble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace krimble::test {

// Each view is a position and Euler angles in degrees. The views lie units apart, so a camera left
// at the wrong one fails ExpectNear's tolerance of 0.001 per axis.
inline const Vector3 kCustomerPos{0, 1.7f, -3.5f}, kCustomerRot{12, 0, 0};
inline const Vector3 kUpgradePos{-0.5f, 2.6f, 5.f}, kUpgradeRot{20, 180, 0};
inline const Vector3 kTorturePos{0.5f, 2.1f, 1.8f}, kTortureRot{18, 153, 0};

inline void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

/// Rotations compared as rotations, so 360 and 0 agree.
inline void ExpectSameRotation(const Quaternion& a, const Vector3& euler, float degrees = 0.05f) {
    EXPECT_LT(Angle(a, Euler(euler)), degrees);
}

// GoogleTest makes a new fixture object for each test, so the members below start from their
// defaults. The statics do not, which is why SetUp and TearDown reset them.
class OfficeScene : public ::testing::Test {
protected:
    // firstGame is set after the resets so that they cannot undo it. With 1 the load glides to the
    // customer view; a test that wants the state before the first case sets 0 before Launch.
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        Process::Relaunch();
        KeyValueStore::SetDefault(KeyValueStore());
        GameConst::firstGame = 1;
    }
    // Keeps statics changed by a test from reaching the next suite. The engine and its scene still
    // exist here, since members are destroyed after TearDown.
    void TearDown() override { Process::Relaunch(); }

    /// Builds the office and runs its first frame; `configure` edits the shop before it wakes.
    void Launch(std::function<void(UnlockManager&)> configure = {}) {
        // Kept as a member because Build runs again at a reload and has to apply the same edits to
        // the new shop.
        configure_ = std::move(configure);
        engine.RegisterScene("office", [this](Engine& e) { Build(e); });
        engine.LoadSceneNow("office");
        Frame();
    }
    /// Loads the scene again (a new case) and runs its first frame.
    void Reload() {
        // Two ticks follow where Launch has one: LoadScene, unlike LoadSceneNow, leaves the load
        // to a tick, so the second is the new scene's first frame.
        SceneManager::LoadScene("office");
        Frame();
        Frame();
    }
    void Frame() { engine.Tick(kDt); }
    void Advance(double seconds) {
        // Rounds to the nearest count, because 0.02 is not exact in binary and a quotient just
        // under a whole number would lose a frame if cut. 0.52 s gives 26 frames; less than half a
        // step gives none.
        const int frames = static_cast<int>(std::lround(seconds / kDt));
        for (int i = 0; i < frames; ++i) Frame();
    }

    // Reads the singleton on each call, so it gives the new shop after a Reload; a reference kept
    // across the reload would point at the old one. Needs a Launch first, as do camera() and
    // views().
    UnlockManager& shop() { return *UnlockManager::_instance; }
    Transform* camera() { return cameraObject->transform(); }
    CameraScript& views() { return *cameraObject->GetComponent<CameraScript>(); }
    InputModule& pointer() { return engine.Module<InputModule>(); }
    // Looks at the object's own flag, not its parents', so an overlay can count as shown while the
    // panel around it is hidden.
    static bool Shown(const Component* c) { return c->gameObject()->activeSelf(); }
    static int Coins() { return GameConst::coin; }
    // A missing key reads as -1, which cannot be mistaken for level 0.
    static int Stored(const char* key) { return KeyValueStore::Default().Get(key, -1); }
    static constexpr double kDt = 0.02;
    Engine engine;
    GameObject* cameraObject = nullptr;
    GameObject* customerView = nullptr;
    GameObject* upgradeView = nullptr;
    GameObject* tortureView = nullptr;
    GameObject* dragWidget = nullptr;
    bool withAdService = false;
    /// Where the main camera stands at load.
    Vector3 cameraStart = kCustomerPos;

private:
    // The local pose is also the world pose here, because the parent is either null or the Views
    // root, which is never moved. Tests can therefore compare the camera with the constants
    // directly.
    static GameObject* Marker(Engine& e, Transform* parent, const char* name, const Vector3& p, const Vector3& r) {
        GameObject* o = e.CreateObject(name, parent);
        o->transform()->SetLocalPosition(p);
        o->transform()->SetLocalRotation(Euler(r));
        return o;
    }
    template <class W>
    static W* Widget(Engine& e, Transform* parent, const std::string& name, bool active = true) {
        GameObject* o = e.CreateObject(name, parent);
        o->SetActive(active);
        o->AddComponent<RectTransform>();
        return o->AddComponent<W>();
    }
    /// A line's items under `parent`: each item holds `parts` children.
    static GameObject* Items(Engine& e, Transform* parent, int count, int parts, bool closeTween) {
        GameObject* items = e.CreateObject("Items", parent);
        for (int i = 0; i < count; ++i) {
            GameObject* item = e.CreateObject("Item" + std::to_string(i), items->transform());
            for (int p = 0; p < parts; ++p) e.CreateObject("Part" + std::to_string(p), item->transform());
            if (closeTween) {
                auto* t = item->AddComponent<SceneTween>();
                t->id = "closedecor";
                t->property = "punchScale";
                t->to = {0.1f, 0.1f, 0.1f, 0};
                t->duration = 0.1f;
                t->vibrato = 1;
            }
        }
        return items;
    }
    static GameObject* Effects(Engine& e, Transform* parent) {
        GameObject* fx = e.CreateObject("Effects", parent);
        // Neither burst starts by itself or loops, so one that is playing was started by the shop.
        // Half a second is long enough for a test to catch it still running.
        for (int i = 0; i < 2; ++i) {
            auto* ps = e.CreateObject("Burst" + std::to_string(i), fx->transform())->AddComponent<ParticleSystem>();
            ps->playOnAwake = false;
            ps->loop = false;
            ps->duration = 0.5f;
        }
        return fx;
    }

    void Build(Engine& e) {
        GameObject* viewRoot = e.CreateObject("Views");
        customerView = Marker(e, viewRoot->transform(), "Customer", kCustomerPos, kCustomerRot);
        upgradeView = Marker(e, viewRoot->transform(), "Upgrade", kUpgradePos, kUpgradeRot);
        tortureView = Marker(e, viewRoot->transform(), "Torture", kTorturePos, kTortureRot);

        cameraObject = Marker(e, nullptr, "MainCamera", cameraStart, kCustomerRot);
        cameraObject->tag = "MainCamera";
        cameraObject->AddComponent<Camera>();
        auto* cs = cameraObject->AddComponent<CameraScript>();
        // The list has no names, so a view is known by its place: customer 0, upgrade 1, torture
        // 2.
        cs->camposes = {customerView->transform(), upgradeView->transform(), tortureView->transform()};

        GameObject* caseObject = e.CreateObject("Case");
        // Switched off before the component is added, so that adding it does not wake the manager.
        // The static instance is set by hand below for the same reason.
        caseObject->SetActive(false);
        auto* km = caseObject->AddComponent<KrimbleManager>();
        km->mainMenuCamera = cameraObject;
        KrimbleManager::instance = km;

        if (withAdService) e.CreateObject("Ads")->AddComponent<AdsManagerKrimble>();

        GameObject* canvas = e.CreateObject("ShopCanvas");
        canvas->AddComponent<Canvas>();
        Transform* c = canvas->transform();
        GameObject* shopObject = e.CreateObject("Shop");
        // The shop's object fields are filled by the rest of Build, which must be finished before
        // the first frame runs.
        auto* m = shopObject->AddComponent<UnlockManager>();

        // Anchors at the parent's two opposite corners with no extra size stretch the widget over
        // the whole parent.
        auto fill = [](Component* w) {
            auto* rt = w->GetComponent<RectTransform>();
            rt->anchorMin = {0, 0};
            rt->anchorMax = {1, 1};
            rt->sizeDelta = {0, 0};
        };
        auto* panel = Widget<Image>(e, c, "UpgradePanel");
        fill(panel);
        // The panel covers the canvas but does not take the pointer, leaving it to the drag widget
        // stretched over it.
        panel->raycastTarget = false;
        m->upgradePanel = panel->gameObject();
        auto* drag = Widget<Image>(e, panel->transform(), "Drag");
        fill(drag);
        drag->gameObject()->AddComponent<FreeCamUpgrade>()->followspeed = 5.f;
        dragWidget = drag->gameObject();
        m->denemelikcointext = Widget<Text>(e, panel->transform(), "Coins");
        m->furniturepricetext = Widget<Text>(e, panel->transform(), "FurniturePrice");
        m->furnitureleveltext = Widget<Text>(e, panel->transform(), "FurnitureLevel");
        m->decorpricetext = Widget<Text>(e, panel->transform(), "DecorPrice");
        m->decorleveltext = Widget<Text>(e, panel->transform(), "DecorLevel");
        m->torturepricetext = Widget<Text>(e, panel->transform(), "TorturePrice");
        m->tortureleveltext = Widget<Text>(e, panel->transform(), "TortureLevel");
        m->furniturecolorpanel = Widget<Image>(e, panel->transform(), "FurnitureDear");
        m->decorcolorpanel = Widget<Image>(e, panel->transform(), "DecorDear");
        m->torturecolorpanel = Widget<Image>(e, panel->transform(), "TortureDear");
        m->furnitureADSpanel = Widget<Image>(e, panel->transform(), "FurnitureAd");
        m->decorADSpanel = Widget<Image>(e, panel->transform(), "DecorAd");
        m->tortureADSpanel = Widget<Image>(e, panel->transform(), "TortureAd");
        m->tapToPlayPanel = Widget<Image>(e, c, "TapToPlay")->gameObject();
        m->upgradeMarketBt = Widget<Image>(e, c, "ShopButton")->gameObject();
        m->dialogBackGround = Widget<Image>(e, c, "Dialog", false);
        m->dialogText = Widget<Text>(e, m->dialogBackGround->transform(), "Problem");
        m->dialogFiyatText = Widget<Text>(e, m->dialogBackGround->transform(), "Fee");
        m->detective = e.CreateObject("Detective");
        m->customer = e.CreateObject("Customer");

        // Holds the addresses of the shop's fields, so one loop can fill three sets of differently
        // named members.
        struct Line {
            const char* name;
            int items, parts;
            bool closeTween;
            GameObject** punch;
            GameObject** parent;
            GameObject** effects;
        };
        // Item counts set the last levels: 7 items give indices 0 to 6, 5 give 0 to 4. Tables have
        // no parts, so they are scaled whole.
        const Line lines[] = {
            {"Furniture", 7, 2, false, &m->furnitureparentobject, &m->furnishingParent, &m->masaUpgradeEffectParent},
            {"Decor", 5, 1, true, &m->decorparentobject, &m->decorParent, &m->dekorUpgradeEffectParent},
            {"Tables", 5, 0, false, &m->tortureparentobject, &m->tortureParent, &m->iskenceUpgradeEffectParent},
        };
        for (const Line& l : lines) {
            GameObject* group = e.CreateObject(l.name, shopObject->transform());
            *l.punch = group;
            *l.parent = Items(e, group->transform(), l.items, l.parts, l.closeTween);
            *l.effects = Effects(e, group->transform());
        }
        // One flag for each item, 0 for sold for coins and 1 for ad-only. The coin prices are not
        // set here, so the shop's own table applies unless configure replaces it.
        m->furnishingsPricesADS.assign(7, 0.f);
        m->decorPricesADS.assign(5, 0.f);
        m->torturePricesADS.assign(5, 0.f);
        // Comes last so that a test's edits win over the values set above.
        if (configure_) configure_(*m);
    }

    std::function<void(UnlockManager&)> configure_;
};

}  // namespace krimble::test
