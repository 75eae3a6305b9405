// The persisted properties read and write the process-wide store under their fixed keys, hold
// no copy of their own, and outlive a relaunch; an in-memory store behaves like a file store.

#include "progress_fixture.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace krimble::test {
namespace {

struct Property {
    StoredInt& property;
    const char* key;
};

std::vector<Property> AllProperties() {
    return {{GameConst::ozelGorevAktif, "ozelGorevAktif"}, {GameConst::level, "level"},
            {GameConst::coin, "coin"},                     {GameConst::cointemp, "coint"},
            {GameConst::toplamOyun, "toplamOyun"},         {GameConst::krimbleCharIndex, "krimbleCharIndex"},
            {GameConst::gunIndex, "gunIndex"},             {GameConst::davaIndex, "davaIndex"},
            {GameConst::firstGame, "firstGame"},           {GameConst::upgrade1Ad, "up1Ad"},
            {GameConst::upgrade2Ad, "up2Ad"},              {GameConst::upgrade3Ad, "up3Ad"}};
}

// The value stored in the file under `key`, read by SQLite itself, or nothing without a row.
std::optional<long long> ValueInFile(const std::string& path, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<long long> value;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(select) == SQLITE_ROW) value = sqlite3_column_int64(select, 0);
        }
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return value;
}

class StoredProgress : public FreshInstall {
protected:
    void SetUp() override {
        FreshInstall::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "krimble-progress-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        FreshInstall::TearDown();  // closes the file before its folder goes
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

TEST_F(StoredProgress, EachPropertyIsItsOwnKeyReadWithDefaultZero) {
    const std::vector<Property> all = AllProperties();
    for (const Property& p : all) {
        EXPECT_EQ(static_cast<int>(p.property), 0) << p.key;
        EXPECT_FALSE(p.property.Has()) << p.key << ": reading writes nothing";
    }
    for (std::size_t i = 0; i < all.size(); ++i) all[i].property = 100 + static_cast<int>(i);
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(KeyValueStore::Default().Get(all[i].key, -1), 100 + static_cast<int>(i)) << all[i].key;
}

TEST_F(StoredProgress, NoCopyOfTheirOwn) {
    GameConst::coin = 40;
    KeyValueStore::Default().Set("coin", 75);  // as another writer of the same key would
    EXPECT_EQ(static_cast<int>(GameConst::coin), 75);
    GameConst::cointemp = GameConst::coin;
    GameConst::coin += 25;
    EXPECT_EQ(static_cast<int>(GameConst::cointemp), 75) << "a copy of the value, not of the handle";
    EXPECT_EQ(static_cast<int>(GameConst::coin), 100);
    KeyValueStore::SetDefault(KeyValueStore());
    EXPECT_EQ(static_cast<int>(GameConst::coin), 0) << "the property follows the store it is read through";
}

TEST_F(StoredProgress, CountsStopAtTheEndsOfIntInsteadOfWrapping) {
    // A store file may hold any int; a win at the top level must not store a negative one.
    GameConst::level = INT_MAX;
    GameConst::level += 1;
    EXPECT_EQ(static_cast<int>(GameConst::level), INT_MAX);
    GameConst::coin = INT_MIN + 10;
    GameConst::coin -= 50;
    EXPECT_EQ(static_cast<int>(GameConst::coin), INT_MIN);
    GameConst::coin += INT_MAX;
    EXPECT_EQ(static_cast<int>(GameConst::coin), -1) << "far from the ends, plain arithmetic";
}

TEST_F(StoredProgress, AWriteIsInTheFileAtOnceAndSurvivesARelaunch) {
    const std::string path = dir + "/progress.db";
    KeyValueStore::OpenDefault(path);
    GameConst::coin = 750;
    GameConst::level += 2;
    GameConst::SetUnlocked(3, 0);
    EXPECT_EQ(ValueInFile(path, "coin"), 750) << "committed before the write returns";
    EXPECT_EQ(ValueInFile(path, "gunRewarded3"), 1);

    // A new process: class-wide fields start afresh, the store is opened again from its file.
    GameConst::currentMusteriFiyat = 500;
    Process::Relaunch();
    KeyValueStore::OpenDefault(path);
    EXPECT_EQ(static_cast<int>(GameConst::coin), 750);
    EXPECT_EQ(static_cast<int>(GameConst::level), 2);
    EXPECT_EQ(GameConst::isUnlocked(3), 1);
    EXPECT_EQ(GameConst::currentMusteriFiyat, 0);
}

// The same play against a file store and an in-memory one reads the same at every step.
TEST_F(StoredProgress, InMemoryBehavesLikeAFile) {
    auto play = [](std::vector<long long>& seen) {
        auto look = [&] {
            seen.push_back(GameConst::coin);
            seen.push_back(GameConst::coin.Has());
            seen.push_back(GameConst::isUnlocked(2));
            seen.push_back(GameConst::davaIndex);
        };
        look();
        GameConst::coin = INT_MAX;
        look();
        GameConst::coin = INT_MIN;
        GameConst::SetUnlocked(2, 0);
        look();
        GameConst::coin = 0;
        GameConst::davaIndex += 1;
        GameConst::SetUnlocked(2, 1);
        look();
        Process::Relaunch();
        look();
    };
    std::vector<long long> inFile, inMemory;
    KeyValueStore::OpenDefault(dir + "/progress.db");
    play(inFile);
    KeyValueStore::SetDefault(KeyValueStore(std::string(KeyValueStore::kMemoryPath)));
    play(inMemory);
    EXPECT_EQ(inFile, inMemory);
    EXPECT_EQ(inMemory.back(), 1);
    EXPECT_EQ(inMemory[4], INT_MAX);
}

}  // namespace
}  // namespace krimble::test
