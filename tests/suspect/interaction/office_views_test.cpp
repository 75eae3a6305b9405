// What the player sees of the interrogation from the office's two camera poses (the
// interrogation view and the confession view, read from the office scene): every screen point at
// which the camera sees the suspect's head or upper body (the rig's Head, Torso and UpperArm
// bodies, which the drawn model rides on) lies on a body zone, on the suspect's own side and in
// the right half of the head, at rest and while the body answers each zone; and the tool in hand
// is in view while it works.

#include "interaction_fixture.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/line_renderer.h"
#include "platform/core/transform.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace krimble::test {
namespace {

using Zone = Controller::CONTROL_MOD;

struct View {
    std::string name;
    Vector3 position;
    Vector3 euler;
};

// The office's camera poses of the interrogation, as its scene sets them.
struct OfficeCamera {
    float fieldOfView = 60;
    std::vector<View> views;
};

OfficeCamera ReadOfficeCamera() {
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../../assets/scenes/office/caseflow.json";
    std::ifstream in(path);
    const nlohmann::json scene = nlohmann::json::parse(in);
    OfficeCamera out;
    for (const auto& root : scene["objects"]) {
        if (root["name"] != "Cameras") continue;
        for (const auto& cam : root["children"]) {
            const auto v = [&](const char* key) {
                const auto& a = cam[key];
                return Vector3(a[0].get<float>(), a[1].get<float>(), a[2].get<float>());
            };
            if (cam["name"] == "MainCamera") out.fieldOfView = cam["components"][0]["fieldOfView"].get<float>();
            if (cam["name"] == "GameCamera" || cam["name"] == "ConfessionPose")
                out.views.push_back({cam["name"].get<std::string>(), v("position"), v("rotation")});
        }
    }
    return out;
}

class ZoneCoverage : public InteractionTest {
protected:
    void SetUp() override {
        InteractionTest::SetUp();
        office = ReadOfficeCamera();
        ASSERT_EQ(office.views.size(), 2u);
    }

    void Look(const View& v) {
        Camera* cam = Camera::main();
        cam->fieldOfView = office.fieldOfView;
        cam->transform()->SetPosition(v.position);
        cam->transform()->SetRotation(Euler(v.euler));
    }

    /// Screen points (on a grid of `step` pixels) that see the head or upper body but no zone,
    /// or (with `quarters`) a zone of the other side or half; `seen` counts the points that see
    /// the body.
    int Misses(std::string& report, int& seen, int step = 12, bool quarters = true) {
        Camera* cam = Camera::main();
        const float centre = body->CentreX();
        const Rigidbody* head = RigBody("Head");
        int misses = 0;
        seen = 0;
        for (int y = step / 2; y < cam->pixelHeight(); y += step)
            for (int x = step / 2; x < cam->pixelWidth(); x += step) {
                const Vector2 p(static_cast<float>(x), static_cast<float>(y));
                RaycastHit onBody;
                if (!Physics::RaycastFromCamera(cam, p, 100, 1 << 9, onBody) || !onBody.rigidbody) continue;
                const std::string part = onBody.rigidbody->gameObject()->name;
                const bool isHead = part == "Head";
                if (!isHead && part != "Torso" && part.rfind("UpperArm", 0) != 0) continue;
                ++seen;
                RaycastHit onZone;
                const Controller* zone = nullptr;
                if (Physics::RaycastFromCamera(cam, p, 100, touch->controlLayer, onZone) && onZone.gameObject &&
                    onZone.gameObject->CompareTag("Controller"))
                    zone = onZone.gameObject->GetComponent<Controller>();
                std::string why;
                if (!zone) {
                    why = "no zone";
                } else if (quarters) {
                    // The suspect faces the camera: its right-hand side is the screen's left.
                    const bool right = onBody.point.x < centre;
                    const bool upper = onBody.point.y > head->transform()->position().y;
                    const Zone z = zone->controlMod;
                    const bool headZone = z == Zone::KAFA_SAG_UST || z == Zone::KAFA_SOL_UST ||
                                          z == Zone::KAFA_SAG_ALT || z == Zone::KAFA_SOL_ALT;
                    const bool rightZone = z == Zone::KAFA_SAG_UST || z == Zone::KAFA_SAG_ALT || z == Zone::GOVDE_SAG_UST;
                    const bool upperZone = z == Zone::KAFA_SAG_UST || z == Zone::KAFA_SOL_UST;
                    // Near the middle lines either side will do.
                    const bool nearMiddle = std::abs(onBody.point.x - centre) < 0.03f;
                    const bool nearHalf = std::abs(onBody.point.y - head->transform()->position().y) < 0.03f;
                    if (isHead && !headZone) why = "a body zone on the head";
                    else if (!isHead && headZone && part != "Torso") why = "a head zone on an arm";
                    else if (rightZone != right && !nearMiddle) why = "the other side's zone";
                    else if (isHead && upperZone != upper && !nearHalf) why = "the other half's zone";
                }
                if (why.empty()) continue;
                if (misses++ < 5) {
                    std::ostringstream o;
                    o << " (" << x << ", " << y << ") " << part << ": " << why << ";";
                    report += o.str();
                }
            }
        return misses;
    }

    Rigidbody* RigBody(const std::string& name) { return At("/Interrogation/Suspects/" + name)->GetComponent<Rigidbody>(); }

    OfficeCamera office;
};

TEST_F(ZoneCoverage, TheHeadAndUpperBodyAreTicklishEverywhereFromBothViewsAtRest) {
    Load();
    Advance(1);
    for (const View& v : office.views) {
        Look(v);
        std::string report;
        int seen = 0;
        EXPECT_EQ(Misses(report, seen), 0) << v.name << ":" << report;
        EXPECT_GT(seen, 400) << v.name << ": the suspect fills a good part of the view";
    }
}

// While the body answers a zone (the sway, the lean, the head turned away) the zones still lie
// under all of it: static zones that the finger does not slide off as the body moves.
TEST_F(ZoneCoverage, TheZonesStayUnderTheBodyWhileItAnswersEachZone) {
    Load();
    km->fail = true;  // the meters stand still; the body step still runs
    for (const MEKANIK m : {MEKANIK::GIDIKLAMA, MEKANIK::KOKU})
        for (const Zone zone : {Zone::KAFA_SAG_UST, Zone::KAFA_SOL_ALT, Zone::GOVDE_SAG_UST, Zone::GOVDE_SOL_UST}) {
            touch->mekanik = m;
            body->OnTouch(zone);
            for (int sample = 0; sample < 6; ++sample) {
                Advance(0.3);
                for (const View& v : office.views) {
                    Look(v);
                    std::string report;
                    int seen = 0;
                    EXPECT_EQ(Misses(report, seen, 24, false), 0) << v.name << ", zone " << static_cast<int>(zone) << ", mechanic "
                                                           << static_cast<int>(m) << ", at " << sample << ":" << report;
                }
            }
            body->OnTouchUp();
            Advance(1);
        }
}

// The hand and the feather sit on the zone, the smelling tools and the ice cream hover in front
// of it and the jet ends on it: from either view the tool is in the picture, in front of the
// camera's near plane, wherever the zone.
TEST_F(ZoneCoverage, TheToolInHandIsInViewWhileItWorks) {
    for (int tool = 1; tool < 7; ++tool) GameConst::SetUnlocked(tool, 1);
    Load();
    for (const View& v : office.views) {
        Look(v);
        Camera* cam = Camera::main();
        for (int tool = 0; tool < 7; ++tool)
            for (const Zone zone : {Zone::KAFA_SAG_UST, Zone::KAFA_SOL_ALT, Zone::GOVDE_SAG_UST, Zone::GOVDE_SOL_UST}) {
                touch->SetSilah(tool);
                km->tortureDeger = 0;    // no break-free
                km->sliderDeger = 0.2f;  // and no confession, which would take the tool away
                PressZone(zone);
                Advance(0.4);
                const Transform* objects[] = {touch->elGidiklamaObject, touch->tuyController, touch->balikObject,
                                              touch->lineRenderer->transform(), touch->kokuObject, touch->copObject,
                                              touch->dondurmaObject};
                const GameObject* object = objects[tool] ? objects[tool]->gameObject : nullptr;
                ASSERT_NE(object, nullptr);
                EXPECT_TRUE(object->activeInHierarchy()) << v.name << ", tool " << tool;
                const Vector3 at = tool == static_cast<int>(SILAH::SU_TABANCA) ? touch->lineRenderer->GetPosition(1)
                                                                             : object->transform()->position();
                const Vector3 p = cam->WorldToScreenPoint(at);
                EXPECT_GT(p.z, cam->nearClipPlane + 0.2f) << v.name << ", tool " << tool << ", zone " << static_cast<int>(zone);
                EXPECT_TRUE(p.x > 60 && p.x < cam->pixelWidth() - 60 && p.y > 200 && p.y < cam->pixelHeight() - 60)
                    << v.name << ", tool " << tool << ", zone " << static_cast<int>(zone) << " at (" << p.x << ", " << p.y
                    << ")";
                Release();
                Advance(0.1);
            }
    }
}

}  // namespace
}  // namespace krimble::test
