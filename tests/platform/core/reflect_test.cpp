// Fields read and written by name, bound methods, and cloning through reflection.

#include "platform/core/codec.h"
#include "platform/core/core.h"
#include "support/test_component.h"

#include <gtest/gtest.h>

namespace krimble::test {
// Declared outside the unnamed namespace because KRIMBLE_ENUM below has to name it from global
// scope. The names given there follow the order of the members.
enum class Tool { PARMAK, TUY, BALIK };
}
KRIMBLE_ENUM(krimble::test::Tool, "PARMAK", "TUY", "BALIK");

namespace krimble::test {
namespace {

// A plain struct, not a component. Its Describe lets the fields of each element in Holder::entries
// be reached by name, with paths such as "entries[1].value".
struct Entry {
    std::string text;
    int value = 0;
    GameObject* model = nullptr;
    void Describe(Reflect& r) {
        r.Field("text", text);
        r.Field("value", value);
        r.Field("model", model);
    }
};

class Holder : public Component {
    KRIMBLE_COMPONENT(Holder)
public:
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    Tool tool = Tool::PARMAK;
    Vector3 offset{0};
    Color tint;
    Quaternion turn{1, 0, 0, 0};
    GameObject* target = nullptr;
    Holder* peer = nullptr;
    std::vector<Entry> entries;
    std::array<int, 3> slots{};
    // Not listed in Describe: it only records what Take received.
    std::string lastArg;
    void Describe(Reflect& r) override {
        r.Field("flag", flag);
        r.Field("count", count);
        r.Field("speed", speed);
        r.Field("label", label);
        r.Field("tool", tool);
        r.Field("offset", offset);
        r.Field("tint", tint);
        r.Field("turn", turn);
        r.Field("target", target);
        r.Field("peer", peer);
        r.Field("entries", entries);
        r.Field("slots", slots);
        r.Method("Take", &Holder::Take);
        r.Method("Scale", &Holder::Scale);
        r.Method("Add", &Holder::Add);
    }
    void Take(std::string s) { lastArg = s; }
    void Scale(float f) { speed *= f; }
    void Add(int n) { count += n; }
};
KRIMBLE_TEST_COMPONENT(Holder);

// Turns a path such as "/Root/Peer" in the JSON into an object of the engine under test. It keeps
// a reference, so the engine must outlive it.
class Resolver : public ReflectContext {
public:
    explicit Resolver(Engine& e) : engine(e) {}
    GameObject* ResolveObject(std::string_view path) override { return engine.FindByPath(path); }
    Engine& engine;
};

class Reflection : public ::testing::Test {
protected:
    // LoadSceneNow runs the builder before it returns, so a and b are set when a test starts. Peer
    // is made a child of Root, which gives it the path "/Root/Peer" and places it in the subtree
    // that the cloning test copies.
    void SetUp() override {
        engine.RegisterScene("s", [this](Engine& e) {
            GameObject* root = e.CreateObject("Root");
            a = root->AddComponent<Holder>();
            b = e.CreateObject("Peer", root->transform())->AddComponent<Holder>();
        });
        engine.LoadSceneNow("s");
    }
    // Writes each value into the field of the same name and returns the problems as "path:
    // message", empty when all went well. An error doesn't end the loop, so one call reports every
    // bad field. Push and Pop must stay paired around each key, or the later paths would carry
    // leftover names.
    std::vector<std::string> Write(Component& c, const Json& values) {
        Resolver ctx(engine);
        Reflect r;
        c.Describe(r);
        for (auto it = values.begin(); it != values.end(); ++it) {
            const FieldRef* f = r.FindField(it.key());
            ctx.Push(it.key());
            if (!f) ctx.Error("unknown field");
            else f->Write(it.value(), ctx);
            ctx.Pop();
        }
        std::vector<std::string> out;
        for (auto& p : ctx.problems) out.push_back(p.field + ": " + p.message);
        return out;
    }
    Engine engine;
    Holder* a = nullptr;
    Holder* b = nullptr;
};

TEST_F(Reflection, WritesEveryKindOfFieldByName) {
    const Json values = Json::parse(R"({
        "flag": true, "count": 7, "speed": 2.5, "label": "hi", "tool": "BALIK",
        "offset": [1, 2, 3], "tint": "#FF000080", "turn": [0, 90, 0],
        "target": "/Root/Peer", "peer": "/Root/Peer",
        "entries": [{"text": "x", "value": 3, "model": "/Root"}], "slots": [4, 5]
    })");
    EXPECT_TRUE(Write(*a, values).empty());
    EXPECT_TRUE(a->flag);
    EXPECT_EQ(a->count, 7);
    EXPECT_FLOAT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->tool, Tool::BALIK);
    EXPECT_EQ(a->offset, Vector3(1, 2, 3));
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(a->tint.a, 128 / 255.f, 1e-6);
    // The JSON gives three angles in degrees while the field holds a quaternion, so the check
    // converts back.
    EXPECT_NEAR(EulerAngles(a->turn).y, 90.f, 1e-3);
    EXPECT_EQ(a->target, b->gameObject());
    // The same path fills both fields: target takes the object, and peer takes the Holder on it.
    EXPECT_EQ(a->peer, b);
    ASSERT_EQ(a->entries.size(), 1u);
    EXPECT_EQ(a->entries[0].model, a->gameObject());
    // Two values for a field of three are accepted, and the last slot is still zero; only too many
    // values are an error.
    EXPECT_EQ(a->slots, (std::array<int, 3>{4, 5, 0}));

    Reflect r;
    a->Describe(r);
    // Reading gives back the form that writing accepts: the member's name for an enumeration and
    // the path for a reference.
    EXPECT_EQ(r.FindField("tool")->Read(), "BALIK");
    EXPECT_EQ(r.FindField("peer")->Read(), "/Root/Peer");
    EXPECT_EQ(r.FindField("entries")->Read()[0]["text"], "x");
}

TEST_F(Reflection, ReportsEveryMismatchWithItsFieldPath) {
    // The first entry leaves out "text" and "model" and causes no problem, so an absent field
    // isn't a mismatch.
    const Json values = Json::parse(R"({
        "count": "seven", "tool": "HAMMER", "offset": [1, 2], "target": "/Nowhere",
        "entries": [{"value": 1}, {"value": true, "extra": 1}], "slots": [1, 2, 3, 4], "nope": 1,
        "tint": "#12"
    })");
    // The problems come in alphabetical order of the keys, not in the order of the text above, so
    // a new case has to be put in its sorted place.
    EXPECT_EQ(Write(*a, values), (std::vector<std::string>{
                                     "count: expected int, got string",
                                     "entries[1].extra: unknown field",
                                     "entries[1].value: expected int, got bool",
                                     "nope: unknown field",
                                     "offset: expected vector3 [x, y, z], got array of 2",
                                     "slots: expected an array of at most 3, got array",
                                     "target: dangling reference '/Nowhere'",
                                     "tint: expected colour \"#RRGGBB\" or \"#RRGGBBAA\", got \"#12\"",
                                     "tool: 'HAMMER' is not a member of krimble::test::Tool",
                                 }));
    EXPECT_EQ(a->count, 0) << "a bad value leaves the field as it was";
}

TEST_F(Reflection, AnIntegerTheFieldCannotHoldIsRefusedNotWrapped) {
    struct Case {
        const char* json;
        bool ok;
        int count;  // when ok
    };
    // The two ends of the int range pass and their neighbours fail. "3.0" is accepted because it
    // is a whole number. The lowest int is written as -2147483647 - 1 because 2147483648 doesn't
    // fit an int before it is negated.
    const Case cases[] = {
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"3.0", true, 3},
        {"4294967336", false, 0},  // 2^32 + 40: wrapped, it would read as 40
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"18446744073709551615", false, 0},
        {"-9223372036854775808", false, 0},
        {"1e10", false, 0},
    };
    for (const Case& c : cases) {
        // Clears what the row before wrote, so that a refused row can be seen to leave the field
        // alone.
        a->count = 0;
        const auto got = Write(*a, Json::parse(std::string(R"({"count": )") + c.json + "}"));
        if (c.ok) {
            EXPECT_TRUE(got.empty()) << c.json;
            EXPECT_EQ(a->count, c.count) << c.json;
        } else {
            ASSERT_EQ(got.size(), 1u) << c.json;
            // rfind with position 0 tests for a prefix. The end of the message depends on the
            // value, so it isn't compared.
            EXPECT_EQ(got[0].rfind("count: expected int, got", 0), 0u) << got[0];
            EXPECT_EQ(a->count, 0) << c.json;
        }
    }
    // An enumeration by number: a huge one is named as written, never wrapped into range.
    EXPECT_EQ(Write(*a, Json::parse(R"({"tool": 18446744073709551617})")).size(), 1u) << "a double, not a member";
    EXPECT_EQ(Write(*a, Json::parse(R"({"tool": 18446744073709551615})")),
              std::vector<std::string>{"tool: 18446744073709551615 is not a member of krimble::test::Tool"});
}

TEST_F(Reflection, BoundMethodsConvertTheirArgument) {
    const ComponentType* t = ComponentRegistry::Find("Holder");
    ASSERT_NE(t, nullptr);
    a->speed = 2;
    // The method is looked up on the type and called on an instance. The argument 1.5 is converted
    // to the float that Scale takes, and 2 * 1.5 gives the 3 expected below.
    t->FindMethod("Scale")->call(*a, 1.5);
    t->FindMethod("Take")->call(*a, "code");
    EXPECT_FLOAT_EQ(a->speed, 3.f);
    EXPECT_EQ(a->lastArg, "code");
    EXPECT_EQ(t->FindMethod("Scale")->arg, ArgKind::FLOAT);
    EXPECT_EQ(t->FindMethod("Missing"), nullptr);

    // A number the parameter cannot hold arrives as the parameter's default, never wrapped or
    // cast out of range.
    a->count = 5;
    // Each call still goes through, but with 0, so the count stays at 5. Wrapped, 4294967336 would
    // have added 40 and 18446744073709551615 would have taken away 1.
    for (const Json& n : {Json(4294967336LL), Json(-4294967296LL), Json(18446744073709551615ULL), Json(1e300)})
        t->FindMethod("Add")->call(*a, n);
    EXPECT_EQ(a->count, 5);
    t->FindMethod("Add")->call(*a, Json(2));
    EXPECT_EQ(a->count, 7);
    a->speed = 2;
    // 1e300 is beyond the range of a float, so Scale runs with 0 and 2 * 0 leaves 0.
    t->FindMethod("Scale")->call(*a, Json(1e300));
    EXPECT_FLOAT_EQ(a->speed, 0.f);
}

TEST_F(Reflection, InstantiateClonesTheSubtreeAndRemapsInnerReferences) {
    a->target = b->gameObject();       // inside the cloned subtree
    a->peer = b;
    b->target = a->gameObject();
    a->entries = {{"e", 1, b->gameObject()}};
    // Created as a root of its own, so it lies outside the subtree that is cloned.
    GameObject* outsider = GameObject::Create("Outsider");
    b->peer = nullptr;
    a->label = "original";
    b->label = "child";
    b->gameObject()->tag = "Kid";
    a->count = 4;
    GameObject* keep = outsider;
    // The list now holds one reference into the subtree and one out of it, so both rules are
    // checked inside a nested struct too.
    a->entries.push_back({"out", 2, keep});

    GameObject* clone = Instantiate(a->gameObject(), Vector3(5, 0, 0), Euler(0, 90, 0));
    auto* ca = clone->GetComponent<Holder>();
    // The clone keeps the shape of the original, so its first child is the copy of Peer.
    auto* cb = clone->transform()->GetChild(0)->gameObject->GetComponent<Holder>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(ca->count, 4);
    EXPECT_EQ(ca->peer, cb);
    EXPECT_EQ(ca->target, cb->gameObject());
    // A reference from the child up to the root has to land on the new root, so remapping must
    // work in both directions.
    EXPECT_EQ(cb->target, clone);
    EXPECT_EQ(ca->entries[0].model, cb->gameObject());
    EXPECT_EQ(ca->entries[1].model, outsider) << "references outside the subtree are kept";
    EXPECT_EQ(cb->gameObject()->tag, "Kid");
    EXPECT_NEAR(clone->transform()->position().x, 5.f, 1e-5);
    EXPECT_NEAR(clone->transform()->eulerAngles().y, 90.f, 1e-3);
}

}  // namespace
}  // namespace krimble::test
