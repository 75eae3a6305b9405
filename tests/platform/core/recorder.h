/*
 * Turns the engine's calls into text that tests can compare. Each hook passes its name to Note,
 * which appends "label.Hook" to one list shared by all recorders, so calls on different objects
 * end up in a single sequence.
 */
#pragma once
// A component that writes every lifecycle callback it receives into a shared journal.

#include "platform/core/core.h"

#include <string>
#include <vector>

namespace krimble::test {

inline std::vector<std::string>& Journal() {
    // A static in an inline function is one object for the whole program, whichever files include
    // this header.
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Component {
    KRIMBLE_COMPONENT(Recorder)
public:
    std::string label;
    bool destroyInAwake = false;
    void Describe(Reflect& r) override {
        r.Field("label", label);
        r.Method("Ping", &Recorder::Ping);
        r.Method("PingWith", &Recorder::PingWith);
    }
    void Awake() override {
        Note("Awake");
        // Comes after Note, so the Awake line is written first.
        if (destroyInAwake) krimble::Destroy(gameObject());
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Ping() { Note("Ping"); }
    void PingWith(int v) { Note("Ping" + std::to_string(v)); }
    void Note(const std::string& what) { Journal().push_back(label + "." + what); }
};

}  // namespace krimble::test
