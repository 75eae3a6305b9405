#pragma once
// The shipped office scene in a test's engine, as a returning player's game starts it: a fresh
// process, an empty store in memory, the first case already played. For the tests that look at
// the real scene's screens.

#include "platform/core/core.h"
#include "platform/scene/scene_file.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace krimble::test {

/// Registers and loads assets/scenes/office.json and ticks once; a scene problem is a test
/// failure, and false means it did not load.
inline bool LoadOfficeScene(Engine& engine) {
    Log::SetEcho(false);
    Process::Relaunch();
    KeyValueStore::SetDefault(KeyValueStore());
    GameConst::firstGame = 1;
    const auto path = std::filesystem::path(__FILE__).parent_path() / "../../assets/scenes/office.json";
    for (const std::string& p : RegisterSceneFile(engine, "office", path.string())) ADD_FAILURE() << p;
    if (!engine.LoadSceneNow("office")) return false;
    engine.Tick(0.02);
    return true;
}

}  // namespace krimble::test
