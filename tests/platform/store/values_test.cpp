/*
 * Checks which keys and values a store holds and gives back, and how they lie in the file. The
 * StoreValues tests run once on a file and once in memory, and their checks go through
 * CheckNowAndAfterReopen, which repeats them on a reopened file store. The StoreFile tests need a
 * real file: they look at it through a second SQLite connection, or alter rows behind the store's
 * back and open it again.
 */
#include "store_fixture.h"

#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>

namespace krimble::test {
namespace {

using namespace std::string_view_literals;

// Other modules test against ":memory:" stores, so each behaviour runs on both kinds; the file
// store is also reopened to show the value went through the file.
class StoreValues : public StoreTest, public ::testing::WithParamInterface<bool> {
protected:
    bool OnFile() const { return GetParam(); }
    std::string StorePath() const { return OnFile() ? Path() : std::string(KeyValueStore::kMemoryPath); }

    template <class Check>
    void CheckNowAndAfterReopen(KeyValueStore& store, Check check) {
        check(store);
        if (!OnFile()) return;
        // The new store is opened before the assignment lets go of the old one, so both are
        // briefly open on the same file, which one process is allowed to do.
        store = KeyValueStore(StorePath());
        check(store);
    }
};

TEST_P(StoreValues, MissingKeyGivesTheFallbackAndStaysMissing) {
    KeyValueStore store(StorePath());
    EXPECT_EQ(store.Get("level"), 0);
    EXPECT_EQ(store.Get("level", -7), -7);
    EXPECT_FALSE(store.Has("level"));
    // Reading with a fallback must not have stored that fallback.
    CheckNowAndAfterReopen(store, [](KeyValueStore& s) { EXPECT_FALSE(s.Has("level")); });
}

TEST_P(StoreValues, HoldsEveryInt32Exactly) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"zero", 0}, {"one", 1}, {"minus", -1}, {"min", INT32_MIN}, {"max", INT32_MAX}, {"nearMin", INT32_MIN + 1},
        {"large", 123456789},
    };
    KeyValueStore store(StorePath());
    for (const auto& [key, value] : cases) store.Set(key, value);
    CheckNowAndAfterReopen(store, [&](KeyValueStore& s) {
        for (const auto& [key, value] : cases) {
            EXPECT_TRUE(s.Has(key)) << key;
            // The fallback 42 is not among the cases, so a lost key cannot pass for a stored
            // value, as it could for zero with the default fallback.
            EXPECT_EQ(s.Get(key, 42), value) << key;
        }
    });
}

TEST_P(StoreValues, OverwriteDeleteAndSetAgain) {
    KeyValueStore store(StorePath());
    store.Set("coins", 10);
    store.Set("coins", 25);
    store.Set("gems", 3);
    store.Delete("gems");
    // Deleting a key that does not exist must neither fail nor create an entry.
    store.Delete("never-set");
    store.Set("hints", 1);
    store.Delete("hints");
    store.Set("hints", 2);
    CheckNowAndAfterReopen(store, [](KeyValueStore& s) {
        EXPECT_EQ(s.Get("coins"), 25);
        EXPECT_FALSE(s.Has("gems"));
        EXPECT_EQ(s.Get("gems", -1), -1);
        EXPECT_FALSE(s.Has("never-set"));
        EXPECT_EQ(s.Get("hints"), 2);
    });
}

TEST_P(StoreValues, KeysAreStoredAsPlainText) {
    // The sv suffix keeps the full length, so "a\0b" stays a three-byte key; as a plain C string
    // it would end at the null and collide with "a" below. Other keys hold quotes, SQL text and
    // parameter marks, which must not be interpreted.
    const std::pair<std::string_view, std::int32_t> cases[] = {
        {"a'); DROP TABLE kv;--"sv, 1}, {"\"quoted\" and 'single'"sv, 2}, {"100% ?1 :name @x $y"sv, 3},
        {""sv, 4}, {"anahtar-ğüşiöç"sv, 5}, {"a\0b"sv, 6}, {"a"sv, 7},
    };
    KeyValueStore store(StorePath());
    for (const auto& [key, value] : cases) store.Set(key, value);
    CheckNowAndAfterReopen(store, [&](KeyValueStore& s) {
        for (const auto& [key, value] : cases) EXPECT_EQ(s.Get(key, -1), value) << key;
    });
    if (OnFile()) {
        // One row for each case shows that no two keys were merged, and that the table outlived
        // the key containing DROP TABLE.
        EXPECT_EQ(QueryInt(Path(), "SELECT count(*) FROM kv"), std::size(cases));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, StoreValues, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "File" : "Memory"; });

using StoreFile = StoreTest;

TEST_F(StoreFile, EachSetIsCommittedBeforeItReturns) {
    KeyValueStore store(Path());
    store.Set("coins", 5);
    store.Set("coins", 6);
    store.Delete("coins");
    store.Set("level", 3);
    // A second connection sees only committed data: nothing may wait in an open transaction.
    EXPECT_EQ(QueryInt(Path(), "SELECT count(*) FROM kv WHERE key = 'coins'"), 0);
    EXPECT_EQ(QueryInt(Path(), "SELECT value FROM kv WHERE key = 'level'"), 3);
    EXPECT_TRUE(store.WritesToFile());
    EXPECT_TRUE(std::filesystem::exists(Path("progress.db-wal")));
    EXPECT_TRUE(Log::Captured().empty());
}

TEST_F(StoreFile, RowsThatAreNotInt32AreSkippedWithOneWarning) {
    {
        KeyValueStore store(Path());
        store.Set("good", 5);
        store.Set("big", 0);
        store.Set("text", 0);
    }
    // SQLite integers have 64 bits, so 1 << 40 = 1099511627776 fits the row but not an int32,
    // whose largest value is 2147483647. The store's own Set cannot produce such rows, hence the
    // direct SQL.
    ASSERT_TRUE(ExecSql(Path(), "UPDATE kv SET value = 1 << 40 WHERE key = 'big'; "
                                "UPDATE kv SET value = 'abc' WHERE key = 'text'"));
    Log::ClearCapture();

    KeyValueStore store(Path());
    EXPECT_EQ(store.Get("good"), 5);
    EXPECT_FALSE(store.Has("big"));
    EXPECT_FALSE(store.Has("text"));
    EXPECT_EQ(LinesAt(LogLevel::WARNING),
              std::vector<std::string>{"Store file " + Path() + ": ignored 2 of its entries, which are not 32-bit integers"});
    store.Set("big", 9);
    // An ignored row must not block its key: a second store opened on the file reads the new 9.
    EXPECT_EQ(KeyValueStore(Path()).Get("big"), 9);
}

TEST_F(StoreFile, MemoryStoreWritesNoFile) {
    KeyValueStore store{std::string(KeyValueStore::kMemoryPath)};
    store.Set("coins", 1);
    EXPECT_FALSE(store.WritesToFile());
    EXPECT_FALSE(store.OnSceneLoad());
    EXPECT_TRUE(std::filesystem::is_empty(dir));
    // Taken as a file name, ":memory:" would be created in the working directory and not in the
    // test's folder, so that is searched too.
    EXPECT_TRUE(FilesStartingWith(".", ":memory:").empty());
}

}  // namespace
}  // namespace krimble::test
