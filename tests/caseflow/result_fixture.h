#pragma once
// The end of a case built in code: a case controller with its game, password, win and fail
// panels, three hints made during the interrogation, the password slots, a puzzle stage (so that
// its set-up can be seen in the log) and the ad service (ads off: requests keep their route but
// no view shows). Stepped with fixed frames of 0.02 s; the scene can be reloaded.

#include "caseflow/krimble_manager.h"
#include "platform/core/core.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progress/game_const.h"
#include "puzzle/eastage.h"
#include "services/ads_manager_krimble.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace krimble::test {

class ResultTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;

    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        Process::Relaunch();
        KeyValueStore::SetDefault(KeyValueStore());
        Random::InitState(1);
        GameConst::firstGame = 1;
        GameConst::currentMusteriFiyat = 300;
    }
    void TearDown() override { Process::Relaunch(); }

    void Load() {
        engine.RegisterScene("case", [this](Engine& e) { Build(e); });
        ASSERT_TRUE(engine.LoadSceneNow("case"));
        Frame();
        Bind();
    }
    /// Points at the case controller of the scene now loaded (after a reload too) and
    /// publishes it, as its creation does.
    void Bind() {
        km = engine.FindByPath("/Case")->GetComponent<KrimbleManager>();
        ASSERT_NE(km, nullptr);
        KrimbleManager::instance = km;
    }

    static GameObject* Widget(Engine& e, const char* name, Transform* parent, const Vector2& at, bool active = true) {
        GameObject* o = e.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchoredPosition = at;
        rt->sizeDelta = {200, 80};
        o->SetActive(active);
        return o;
    }

    void Build(Engine& e) {
        e.CreateObject("Progress")->AddComponent<GameConst>();
        GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        Transform* c = canvas->transform();

        GameObject* game = Widget(e, "Game", c, {0, 0});
        GameObject* password = Widget(e, "Password", c, {0, 0}, false);
        GameObject* slots = Widget(e, "Slots", password->transform(), {0, 700});
        for (int i = 0; i < 3; ++i) {
            GameObject* slot = Widget(e, ("Slot" + std::to_string(i)).c_str(), slots->transform(), {(i - 1) * 330.f, 0});
            slot->transform()->SetLocalRotation(Euler(0, 0, 10.f * i));
        }
        GameObject* win = Widget(e, "Win", c, {0, 0}, false);
        GameObject* fail = Widget(e, "Fail", c, {0, 0}, false);

        auto* k = e.CreateObject("Case")->AddComponent<KrimbleManager>();
        k->panels.game = game;
        k->panels.password = password;
        k->panels.win = win;
        k->panels.fail = fail;
        k->gameCamera = e.CreateObject("GameCamera");
        for (const char* label : {"Fee", "FiveFold", "Pay"}) {
            GameObject* o = Widget(e, label, win->transform(), {0, 0});
            Text* t = o->AddComponent<Text>();
            (label[0] == 'F' && label[1] == 'e' ? k->kazancText : label[0] == 'F' ? k->kazancEkstraText : k->paraText) = t;
        }
        // Hints as the confessions leave them: filed in the game panel, the first one hidden.
        for (int i = 0; i < 3; ++i) {
            GameObject* hint = Widget(e, ("Hint" + std::to_string(i)).c_str(), game->transform(), {-300.f + 150 * i, -600});
            k->ipucuTempList.push_back(hint->transform());
        }

        e.CreateObject("Stage")->AddComponent<Eastage>();
        e.CreateObject("Ads")->AddComponent<AdsManagerKrimble>();
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    void Advance(double seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame))); }
    bool Active(GameObject* o) const { return o->activeSelf(); }
    static int Lines(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.text == text ? 1 : 0;
        return n;
    }
    static std::string Route() { return AdsManagerKrimble::Instance ? AdsManagerKrimble::Instance->currentRw : "<none>"; }

    Engine engine;
    KrimbleManager* km = nullptr;
};

}  // namespace krimble::test
