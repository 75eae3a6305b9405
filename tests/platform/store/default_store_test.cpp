/*
 * Checks the process-wide default store: that it remains one object while OpenDefault and
 * SetDefault change what it holds, and that its path follows the environment. A reference taken
 * early therefore sees each new file's contents.
 */
#include "store_fixture.h"
#include "support/scoped_env.h"

namespace krimble::test {
namespace {

class StoreDefault : public StoreTest {
protected:
    void TearDown() override {
        // The default outlives the test, so its file is let go before the base class cleans up.
        KeyValueStore::SetDefault(KeyValueStore());
        StoreTest::TearDown();
    }
};

TEST_F(StoreDefault, StaysTheSameObjectWhileItsFileChanges) {
    KeyValueStore& store = KeyValueStore::Default();
    EXPECT_EQ(store.Path(), KeyValueStore::kMemoryPath);
    EXPECT_FALSE(store.WritesToFile());
    store.Set("coins", 1);
    EXPECT_EQ(store.Get("coins"), 1);

    // These folders do not exist yet, so OpenDefault has to create them.
    const std::string path = Path("nested/folders/progress.db");
    KeyValueStore::OpenDefault(path);
    EXPECT_EQ(&KeyValueStore::Default(), &store);
    EXPECT_EQ(store.Path(), path);
    EXPECT_FALSE(store.Has("coins"));
    store.Set("coins", 5);

    KeyValueStore::SetDefault(KeyValueStore());
    EXPECT_EQ(&KeyValueStore::Default(), &store);
    EXPECT_FALSE(store.Has("coins"));

    KeyValueStore::OpenDefault(path);
    EXPECT_EQ(store.Get("coins"), 5);
    EXPECT_TRUE(Log::Captured().empty());
}

// An empty or relative XDG_DATA_HOME counts as unset and HOME is used; with neither, the path is
// relative to the working folder.
TEST(StoreDefaultPath, FollowsTheXdgDataFolder) {
    struct Case {
        const char* data;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/data", "/home/u", "/data/krimble/progress.db"},
        {nullptr, "/home/u", "/home/u/.local/share/krimble/progress.db"},
        {"", "/home/u", "/home/u/.local/share/krimble/progress.db"},
        {"relative/data", "/home/u", "/home/u/.local/share/krimble/progress.db"},
        {nullptr, nullptr, "krimble/progress.db"},
    };
    for (const Case& c : cases) {
        ScopedEnv data("XDG_DATA_HOME", c.data);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(KeyValueStore::DefaultPath(), c.expected) << (c.data ? c.data : "(unset)");
    }
}

}  // namespace
}  // namespace krimble::test
