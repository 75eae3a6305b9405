#pragma once
// Each test starts as a fresh installation on a new launch: an empty in-memory store and every
// class-wide field at its initial value.

#include "platform/core/core.h"
#include "platform/store/key_value_store.h"
#include "progress/game_const.h"

#include <gtest/gtest.h>

namespace krimble::test {

class FreshInstall : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::ClearCapture();
        KeyValueStore::SetDefault(KeyValueStore());
        Process::Relaunch();
    }
    void TearDown() override {
        KeyValueStore::SetDefault(KeyValueStore());
        Process::Relaunch();
    }
};

}  // namespace krimble::test
