/*
 * Exposes the touch controller's tool state and scene references to the reflection layer, and
 * checks the wiring that its other methods rely on. SetSilah picks a tool and its mechanic and
 * refreshes the bar, and FixedUpdate then moves that tool to the zone under the finger. The
 * contract check covers the button marks, the bar's place in the hierarchy, the water line and the
 * gliding tools.
 */
#include "suspect/touch_manager.h"

#include "platform/core/component_registry.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"
#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/line_renderer.h"

#include <string>

namespace krimble {

void TouchManager::Describe(Reflect& r) {
    r.ClassField("instance", instance);
    // SetSilah(int) writes this and mekanik together from one row of kToolTable. They must stay
    // paired, because ToolTransform returns null when the mechanic differs from the tool's row.
    r.Field("currentSilah", currentSilah);
    r.Field("mekanik", mekanik);
    r.Field("controlLayer", controlLayer);
    r.Field("tutorialManual", tutorialManual);
    r.Field("toolParent", toolParent);
    r.Field("elGidiklamaObject", elGidiklamaObject);
    r.Field("tuyController", tuyController);
    r.Field("balikObject", balikObject);
    r.Field("kokuObject", kokuObject);
    r.Field("copObject", copObject);
    r.Field("dondurmaObject", dondurmaObject);
    r.Field("lineRenderer", lineRenderer);
    r.Field("hortumStartPos", hortumStartPos);
    r.Field("suParticleTransform", suParticleTransform);
    r.Field("aracBtParent", aracBtParent);
    r.Field("onTouch", onTouch);
    // While true, FixedUpdate returns at once: no tool follows, no zone is reported and the hint
    // timer stands still.
    r.Field("bitti", bitti);
    r.Field("tutorialTimer", tutorialTimer);
    // Subtracted from the hit point's z for gliding tools: a hit at z 5 with a distance of 2 aims
    // the tool at z 3.
    r.Field("hoverDistance", hoverDistance);

    // The tool buttons bind the indexed overload; the bar refresh is called from code only.
    r.Method("SetSilah", static_cast<void (TouchManager::*)(int)>(&TouchManager::SetSilah));
    r.Method("GameComplete", &TouchManager::GameComplete);
    r.Method("OnKrimbleFail", &TouchManager::OnKrimbleFail);
    r.Method("AracShowRW", &TouchManager::AracShowRW);
    r.Method("OnSetArac", &TouchManager::OnSetArac);
}

// The tool buttons carry six marks: five that the bar refresh manages and the prize-tool mark.
void TouchManager::CheckContract(ContractReport& report) const {
    constexpr int kMarks = 6;
    if (aracBtParent) {
        for (int i = 0; i < aracBtParent->childCount(); ++i)
            if (aracBtParent->GetChild(i)->childCount() < kMarks)
                report.Problem(*this, "aracBtParent",
                               "tool button " + std::to_string(i) + " has " +
                                   std::to_string(aracBtParent->GetChild(i)->childCount()) + " children, needs " +
                                   std::to_string(kMarks));
        const Transform* panel = aracBtParent;
        // Climbs the same three levels as SetSilah, which takes the parent first and then two more
        // steps. If the hierarchy ends sooner, the pointer becomes null and the loop stops.
        for (int up = 0; panel && up < 3; ++up) panel = panel->parent();
        if (!panel) report.Problem(*this, "aracBtParent", "needs a tool bar panel three levels above it");
    }
    // The touch step writes point 0 at the nozzle and point 1 at the hit.
    if (lineRenderer && lineRenderer->positionCount() < 2)
        report.Problem(*this, "lineRenderer", "the water jet needs two points");
    const std::pair<const char*, Transform*> gliders[] = {
        {"balikObject", balikObject}, {"kokuObject", kokuObject}, {"copObject", copObject}, {"dondurmaObject", dondurmaObject}};
    // FollowHit moves these tools through their Rigidbody and skips one that has none, so it would
    // appear but not follow the finger.
    for (const auto& [field, t] : gliders)
        if (t && !t->gameObject->GetComponent<Rigidbody>()) report.Problem(*this, field, "needs a Rigidbody");
}

}  // namespace krimble
