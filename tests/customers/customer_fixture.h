/*
 * Gives each customer test a reset process, a small scene and a clock it moves by hand. SetUp and
 * TearDown both relaunch, so one test's state does not carry into the next. The scene is loaded by
 * the test's own call to Load, which leaves room to set values before the scene exists. Load runs
 * Build through the engine's scene load and then fills the shared pointers, so helpers that read
 * them, such as Shown, work only after it. From then on time passes only through Frame and
 * Advance.
 */
#pragma once
// A front office built in code: the catalogue, the customer with its two groups of ten models
// and its animator, the walk-in marks, two chairs, and a bare case controller (for the first
// walk-in's door and desk points and the suspect pick). Stepped with fixed frames of 0.02 s.

#include "caseflow/krimble_manager.h"
#include "customers/customer_manager.h"
#include "customers/set_customer_sandalye.h"
#include "platform/core/core.h"
#include "platform/input/input_module.h"
#include "platform/render/animator.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace krimble::test {

class CustomerTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.02;
    static inline const Vector3 kDoor{0, 0, 6};
    static inline const Vector3 kWalkEnd{0.6f, 0, 1.85f};
    static inline const Vector3 kSeat{0.6f, 0, 1.2f};

    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        Process::Relaunch();
        KeyValueStore::SetDefault(KeyValueStore());
        Random::InitState(1);
        // Set last, so that neither the relaunch nor the new store can undo it; 1 gives the normal
        // walk-in instead of the scripted first one.
        GameConst::firstGame = 1;
    }
    void TearDown() override { Process::Relaunch(); }

    /// The catalogue: entry 0 a phone (472, a man's case, a woman as suspect), entry 1 a locked
    /// case, entry 2 a question with a woman as customer.
    static void Catalogue(GameConst& gc) {
        ProblemELECTRONIC phone;
        phone.problemText = "phone";
        // The digits become the hints, 472 giving 4, 7 and 2 in that order; the question below
        // brings its hints as texts instead.
        phone.password = "472";
        phone.krimbledIsGirl = true;
        ProblemCASE safe;
        safe.problemText = "safe";
        safe.password = "906";
        ProblemSELECT question;
        question.problemText = "question";
        question.ipuclari = {"red", "round", "sweet"};
        question.isGirl = true;
        gc.listElectronicProblems = {phone};
        gc.listCaseProblems = {safe};
        gc.listSelectProblems = {question};
        // The first number of a pair selects the list: 1 the electronic problems, 0 the cases, 2
        // the questions. Positions 0 to 2 of the rotation thus give phone, safe and question.
        gc.davaListesi = {{1, 0}, {0, 0}, {2, 0}};
    }

    void Load() {
        engine.RegisterScene("office", [this](Engine& e) { Build(e); });
        ASSERT_TRUE(engine.LoadSceneNow("office"));
        cm = CustomerManager::instance;
        ASSERT_NE(cm, nullptr);
        // The bare case controller is reached as the game reaches it, through its slot.
        KrimbleManager::instance = engine.FindByPath("/Case")->GetComponent<KrimbleManager>();
        gc = GameConst::instance;
        customer = cm->customerObject->transform();
        animator = cm->customerObject->GetComponent<Animator>();
        // One frame passes before the test acts, so the times in the tests count from the end of
        // it.
        Frame();
    }

    void Build(Engine& e) {
        Catalogue(*e.CreateObject("Progress")->AddComponent<GameConst>());

        // Stays at the origin without rotation, so the local positions of its children are also
        // their world positions.
        GameObject* marks = e.CreateObject("Marks");
        GameObject* walkEnd = e.CreateObject("WalkEnd", marks->transform());
        walkEnd->transform()->SetLocalPosition(kWalkEnd);
        GameObject* seat = e.CreateObject("Seat", marks->transform());
        seat->transform()->SetLocalPosition(kSeat);
        GameObject* start = e.CreateObject("FirstStart", marks->transform());
        start->transform()->SetLocalPosition({0, 0, 5});
        start->transform()->SetLocalRotation(Euler(0, 180, 0));
        GameObject* end = e.CreateObject("FirstEnd", marks->transform());
        end->transform()->SetLocalPosition({1, 0, 2});
        GameObject* camera = e.CreateObject("MenuCamera");
        camera->transform()->SetLocalPosition({0, 1.7f, -3.5f});

        GameObject* c = e.CreateObject("Customer");
        c->transform()->SetLocalPosition(kDoor);
        auto* a = c->AddComponent<Animator>();
        a->parameters = {{"walk", AnimatorParameterType::BOOL}, {"stand", AnimatorParameterType::TRIGGER}};
        auto* m = c->AddComponent<CustomerManager>();
        // The manager sits on the customer itself, so hiding and showing the customer also
        // disables and enables the manager.
        m->customerObject = c;
        m->musteriSonPos = walkEnd->transform();
        m->musteriOturPos = seat->transform();
        // The order counts: child 0 holds the men and child 1 the women, as Shown expects. All
        // models start hidden, so a shown one was switched on later.
        for (const char* group : {"Male", "Female"}) {
            GameObject* g = e.CreateObject(group, c->transform());
            for (int i = 0; i < 10; ++i) e.CreateObject(group + std::to_string(i), g->transform())->SetActive(false);
        }

        GameObject* low = e.CreateObject("LowChair");
        low->AddComponent<SetCustomerSandalye>()->YPos = 0.1f;
        GameObject* high = e.CreateObject("HighChair");
        high->AddComponent<SetCustomerSandalye>()->YPos = 0.8f;
        // Leaves only the low chair in effect at load, which puts the seat at 0.1.
        high->SetActive(false);

        auto* k = e.CreateObject("Case")->AddComponent<KrimbleManager>();
        k->firstGameStartPos = start->transform();
        k->firstGameEndPos = end->transform();
        k->mainMenuCamera = camera;
    }

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Tick(kFrame);
    }
    // Rounds to whole frames, so 0.36 s is 18 frames; truncating could lose one to a quotient just
    // under 18.
    void Advance(double seconds) { Frame(static_cast<int>(std::lround(seconds / kFrame))); }

    /// Models shown in group 0 (men) or 1 (women).
    int Shown(int group) const {
        int n = 0;
        for (Transform* model : customer->GetChild(group)->children()) n += model->gameObject->activeSelf() ? 1 : 0;
        return n;
    }
    GameObject* At(const std::string& path) const { return engine.FindByPath(path); }
    static int DebugLines(const std::string& text) {
        int n = 0;
        for (const LogLine& l : Log::Captured()) n += l.level == LogLevel::DEBUG && l.text == text ? 1 : 0;
        return n;
    }

    Engine engine;
    CustomerManager* cm = nullptr;
    GameConst* gc = nullptr;
    Transform* customer = nullptr;
    Animator* animator = nullptr;
};

// Compares the straight-line distance, so the tolerance covers the three axes together.
inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    if (glm::length(a - b) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                         << ", " << b.z << ")";
}

}  // namespace krimble::test
