#pragma once
// A case controller with just what the side offers and the tutorial address: the game panel with
// its first child, the prize-item panel with its card, the special-mission panel, the free-coins
// control, the tutorial panel with its six children and drag animator, the menu camera, and a
// tool bar of seven buttons with six marks each. Stepped one physics step per frame.

#include "caseflow/krimble_manager.h"
#include "platform/core/core.h"

#include <gtest/gtest.h>

#include <string>

namespace krimble::test {

class OffersTest : public ::testing::Test {
protected:
    static constexpr double kStep = 0.02;

    /// A fresh process: class-wide fields reset, an empty in-memory store, seed 1.
    void SetUp() override;
    void TearDown() override;
    /// Builds the scene for a returning player (with the store as the test set it) and runs
    /// its first frame.
    void Load();
    void Step(int steps = 1);
    void Advance(double seconds) { Step(static_cast<int>(seconds / kStep + 0.5)); }
    /// Steps until `done` holds; the number of steps that took (at most `limit`).
    template <class F>
    int StepsUntil(F&& done, int limit = 1000) {
        int n = 0;
        while (!done() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    GameObject* At(const std::string& path) const;
    bool Active(const std::string& path) const { return At(path)->activeSelf(); }
    /// Mark `mark` of the button of tool `tool`.
    GameObject* ToolMark(int tool, int mark) const;

    Engine engine;
    KrimbleManager* km = nullptr;
};

}  // namespace krimble::test
