/*
 * Gives UI tests an engine, a scene built by a callback, and helpers that assemble canvases and
 * panels. Pointer calls wait until Frame ticks the engine; the journal on each panel then adds
 * lines such as "Front.down" to one shared list, which the tests compare in order. SetUp empties
 * that list, so a derived SetUp calls it before Build.
 */
#pragma once
// A canvas built in code, a pointer to drive it, and a widget that journals the pointer events
// it receives.

#include "platform/core/core.h"
#include "platform/input/input_module.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_module.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace krimble::test {

inline std::vector<std::string>& UIJournal() {
    // A static local of an inline function is one list for every source file that includes this
    // header. It outlives the single test, which is why each SetUp clears it.
    static std::vector<std::string> j;
    return j;
}

class PointerJournal : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IPointerClickHandler,
                       public IPointerEnterHandler,
                       public IPointerExitHandler,
                       public IDragHandler {
    KRIMBLE_COMPONENT(PointerJournal)
public:
    void OnPointerDown(const PointerEvent&) override { Note("down"); }
    void OnPointerUp(const PointerEvent&) override { Note("up"); }
    void OnPointerClick(const PointerEvent&) override { Note("click"); }
    void OnPointerEnter(const PointerEvent&) override { Note("enter"); }
    void OnPointerExit(const PointerEvent&) override { Note("exit"); }
    void OnBeginDrag(const PointerEvent&) override { Note("begin-drag"); }
    void OnDrag(const PointerEvent&) override { Note("drag"); }
    void OnEndDrag(const PointerEvent&) override { Note("end-drag"); }
    // The object's name is the prefix, so widgets need distinct names for a test to tell their
    // lines apart.
    void Note(const std::string& what) { UIJournal().push_back(gameObject()->name + "." + what); }
};

class UIScene : public ::testing::Test {
protected:
    void SetUp() override { UIJournal().clear(); }
    void TearDown() override {
        // Screen state is static and does not go away with the engine; putting it back keeps one
        // test's screen size or safe area out of the next.
        Screen::SetSize(1080, 1920);
        Screen::SetSafeArea(0, 0);
    }

    void Build(std::function<void(Engine&)> builder) {
        engine.RegisterScene("s", std::move(builder));
        engine.LoadSceneNow("s");
        // One frame runs before the test sees the scene. Lines it journals stay in the list unless
        // the caller clears them.
        engine.Tick(0.02);
    }
    static GameObject* MakeCanvas(Engine& e, const char* name = "Canvas", int sortingOrder = 0) {
        GameObject* o = e.CreateObject(name);
        o->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return o;
    }
    /// A widget of `size` whose lower-left corner is at `at` in canvas units of its parent canvas.
    static RectTransform* Rect(GameObject* o, const Vector2& at, const Vector2& size) {
        auto* rt = o->GetComponent<RectTransform>();
        if (!rt) rt = o->AddComponent<RectTransform>();
        // With anchors and pivot all at the lower-left corner, anchoredPosition is the widget's
        // own corner and sizeDelta its whole size: {200, 200} with size {600, 600} covers 200 to
        // 800 on both axes.
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->anchoredPosition = at;
        rt->sizeDelta = size;
        return rt;
    }
    static GameObject* Panel(Engine& e, const char* name, GameObject* parent, const Vector2& at, const Vector2& size) {
        GameObject* o = e.CreateObject(name, parent->transform());
        o->AddComponent<Image>();
        Rect(o, at, size);
        o->AddComponent<PointerJournal>();
        return o;
    }

    InputModule& pointer() { return engine.Module<InputModule>(); }
    void Frame() { engine.Tick(0.02); }
    /// Press and release at a screen point, a frame each.
    void Tap(float x, float y) {
        pointer().PointerDown(x, y);
        Frame();
        pointer().PointerUp();
        Frame();
    }

    Engine engine;
};

}  // namespace krimble::test
