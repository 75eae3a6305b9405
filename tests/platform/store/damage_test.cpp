/*
 * Damages store files on disk and checks what KeyValueStore does when it next opens them. Populate
 * writes a store and closes it, Apply or Crash then changes the files, and a new store on the same
 * path has to recover. The tests compare the surviving values, the files set aside and the log
 * lines. Damage must cost one error line and leave the bad bytes under a timestamped name, while
 * the ordinary leftovers of a crash must be read without any message.
 */
#include "store_fixture.h"

#include <cctype>
#include <random>

namespace krimble::test {
namespace {

namespace fs = std::filesystem;

// DAMAGED_LOG changes the write-ahead log; the others change the database file itself.
// FOREIGN_TABLE is a healthy SQLite file whose kv table has the wrong columns.
enum class Damage { TRUNCATED, EMPTIED, GARBAGE, FLIPPED_BIT, DAMAGED_LOG, FOREIGN_TABLE };

struct DamageCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    Damage damage;
    bool withBackup;
    bool isDamage;  // an empty file with no backup is simply a new store
};

// The standard fixes the output of mt19937 for a given seed, so a test can call this again with
// the same arguments to get the bytes it wrote earlier.
std::string Garbage(std::size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& b : bytes) b = static_cast<char>(random() & 0xff);
    return bytes;
}

// "progress.db.damaged-" followed by a local time as YYYYMMDD-HHMMSS.
bool IsTimestampedName(const std::string& name) {
    const std::string prefix = "progress.db.damaged-";
    // The min keeps substr from throwing on a name shorter than the prefix. A stamp is 8 digits, a
    // dash and 6 digits, 15 characters in all; only this shape is checked, not whether the date
    // exists.
    const std::string stamp = name.substr(std::min(prefix.size(), name.size()));
    if (name.rfind(prefix, 0) != 0 || stamp.size() != 15 || stamp[8] != '-') return false;
    for (std::size_t i = 0; i < stamp.size(); ++i) {
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(stamp[i]))) return false;
    }
    return true;
}

class DamageFixture : public StoreTest {
protected:
    // 300 keys give a tree of several pages, so that a cut file loses pages the tree points to.
    // Values set after the backup are what a restore gives up.
    void Populate(bool withBackup, bool keepLog) {
        KeyValueStore store(Path());
        for (int i = 0; i < 300; ++i) store.Set("case" + std::to_string(i), i);
        if (withBackup) {
            ASSERT_TRUE(store.MakeDurable());
        }
        // The backup has 0 for case0 and lacks late, so these two keys later show whether the
        // store came from the backup or from the file.
        store.Set("case0", -1);
        store.Set("late", 7);
        if (keepLog) {
            // Copies taken while the store is open are the state a killed process leaves behind.
            fs::copy_file(Path(), Path("crash.db"));
            fs::copy_file(Path("progress.db-wal"), Path("crash.db-wal"));
        }
    }

    // Returns the damaged bytes of the file that should end up set aside (the log for DAMAGED_LOG).
    std::string Apply(Damage damage) {
        // No store may be open on the path here, because the files are changed behind SQLite's
        // back.
        switch (damage) {
            case Damage::TRUNCATED:
                fs::resize_file(Path(), fs::file_size(Path()) / 2);
                break;
            case Damage::EMPTIED:
                fs::resize_file(Path(), 0);
                break;
            case Damage::GARBAGE:
                WriteBytes(Path(), Garbage(8192, 7));
                break;
            case Damage::FLIPPED_BIT: {
                std::string bytes = ReadBytes(Path());
                // The SQLite header stores the page size big-endian in bytes 16 and 17: 0x10 0x00
                // gives 16 * 256 = 4096. That is also the offset of the second page, since the
                // first starts at 0.
                const std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
                // Valid type bytes are 2, 5, 10 and 13; flipping the lowest bit gives 3, 4, 11 or
                // 12, none of which is valid.
                bytes[pageSize] ^= 0x01;  // the type byte of the table's root page
                WriteBytes(Path(), bytes);
                break;
            }
            case Damage::DAMAGED_LOG: {
                Crash();
                std::string log = ReadBytes(Path("progress.db-wal"));
                // 32 bytes of log header and 24 of frame header come before the page, so this is
                // byte 156 of the log. SQLite stops at the first frame whose checksum fails and
                // reports no error, which would silently drop all the frames after it.
                log[32 + 24 + 100] ^= 0x10;  // inside the first frame's page
                WriteBytes(Path("progress.db-wal"), log);
                return log;
            }
            case Damage::FOREIGN_TABLE:
                // The old file must go first, or CREATE TABLE would fail because kv already
                // exists.
                fs::remove(Path());
                EXPECT_TRUE(ExecSql(Path(), "CREATE TABLE kv(name TEXT, score REAL); INSERT INTO kv VALUES('x', 1.5)"));
                break;
        }
        return ReadBytes(Path());
    }

    // Puts the copies taken by Populate() in place, as a restart after a crash finds them.
    void Crash() {
        // SQLite finds a log by the database name plus "-wal", so both copies must be renamed
        // together. They exist only if Populate ran with keepLog.
        fs::rename(Path("crash.db"), Path());
        fs::rename(Path("crash.db-wal"), Path("progress.db-wal"));
    }
};

class StoreDamage : public DamageFixture, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(StoreDamage, StartsFromTheBackupOrAFreshStoreAndKeepsTheDamagedFile) {
    const DamageCase& c = GetParam();
    // An ASSERT inside Populate ends only Populate, so this wrapper is needed to stop the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(Populate(c.withBackup, c.damage == Damage::DAMAGED_LOG));
    const std::string damaged = Apply(c.damage);
    Log::ClearCapture();

    {
        // The inner scope closes the store before its files are examined and before it is opened a
        // second time below.
        KeyValueStore store(Path());
        if (c.withBackup) {
            EXPECT_EQ(store.Get("case0", -9), 0);
            EXPECT_EQ(store.Get("case299", -9), 299);
        } else {
            EXPECT_FALSE(store.Has("case0"));
            EXPECT_FALSE(store.Has("case299"));
        }
        EXPECT_FALSE(store.Has("late"));
        EXPECT_TRUE(store.WritesToFile());
        store.Set("after", 1);
    }

    const std::vector<std::string> aside = FilesStartingWith(dir, "progress.db.damaged-");
    const std::vector<std::string> errors = LinesAt(LogLevel::ERROR);
    EXPECT_TRUE(LinesAt(LogLevel::WARNING).empty());
    if (!c.isDamage) {
        EXPECT_TRUE(aside.empty());
        EXPECT_TRUE(errors.empty());
    } else {
        ASSERT_EQ(errors.size(), 1u);
        ASSERT_FALSE(aside.empty());
        const std::string name = aside[0];
        EXPECT_TRUE(IsTimestampedName(name)) << name;
        // For a damaged log the database and its log are both set aside, and the changed bytes are
        // in the one ending in "-wal".
        const std::string kept = c.damage == Damage::DAMAGED_LOG ? name + "-wal" : name;
        // Comparing inside EXPECT_TRUE keeps kilobytes of binary data out of a failure message.
        EXPECT_TRUE(ReadBytes(Path(kept)) == damaged) << kept << " does not hold the damaged bytes";

        const std::string& line = errors[0];
        EXPECT_EQ(line.rfind("Store file " + Path() + " is damaged (", 0), 0u) << line;
        const std::string ending = c.withBackup
                                       ? "; kept it as " + Path(name) + " and restored the backup " + Path("progress.db.bak")
                                       : "; kept it as " + Path(name) + " and started a fresh store (no backup)";
        EXPECT_NE(line.find(ending), std::string::npos) << line;
    }
    if (c.withBackup) {
        EXPECT_TRUE(fs::exists(KeyValueStore::BackupPath(Path())));
    }

    Log::ClearCapture();
    // The second opening must find a sound file with the new value and log nothing, so recovery
    // happens once.
    EXPECT_EQ(KeyValueStore(Path()).Get("after"), 1);
    EXPECT_TRUE(Log::Captured().empty());
}

// An emptied file without a backup is the one case that does not count as damage.
constexpr DamageCase kDamageCases[] = {
    {"TruncatedWithBackup", Damage::TRUNCATED, true, true},
    {"TruncatedNoBackup", Damage::TRUNCATED, false, true},
    {"EmptiedWithBackup", Damage::EMPTIED, true, true},
    {"EmptiedNoBackupIsANewStore", Damage::EMPTIED, false, false},
    {"GarbageWithBackup", Damage::GARBAGE, true, true},
    {"GarbageNoBackup", Damage::GARBAGE, false, true},
    {"FlippedBitWithBackup", Damage::FLIPPED_BIT, true, true},
    {"FlippedBitNoBackup", Damage::FLIPPED_BIT, false, true},
    {"DamagedLogWithBackup", Damage::DAMAGED_LOG, true, true},
    {"DamagedLogNoBackup", Damage::DAMAGED_LOG, false, true},
    {"ForeignTableWithBackup", Damage::FOREIGN_TABLE, true, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, StoreDamage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a crash leaves in the log is not damage; taking it for damage would throw away good progress.
using StoreLog = DamageFixture;

TEST_F(StoreLog, TornEndIsDroppedQuietly) {
    ASSERT_NO_FATAL_FAILURE(Populate(false, true));
    Crash();
    std::string log = ReadBytes(Path("progress.db-wal"));
    const std::size_t frameSize = 24 + 4096;
    // With three frames the log is 32 + 3 * 4120 = 12392 bytes, and the last frame starts at 32 +
    // 2 * 4120 = 8272.
    const std::size_t lastFrame = 32 + ((log.size() - 32) / frameSize - 1) * frameSize;
    // Only the page is zeroed and the frame header stays, so the checksum no longer matches. The
    // write of late came last and is lost; the earlier change to case0 must survive.
    std::fill(log.begin() + static_cast<std::ptrdiff_t>(lastFrame + 24), log.end(), '\0');
    WriteBytes(Path("progress.db-wal"), log);
    Log::ClearCapture();

    KeyValueStore store(Path());
    EXPECT_EQ(store.Get("case0"), -1);
    EXPECT_FALSE(store.Has("late"));
    EXPECT_TRUE(Log::Captured().empty());
    EXPECT_TRUE(FilesStartingWith(dir, "progress.db.damaged-").empty());
}

TEST_F(StoreLog, StaleFramesAfterACheckpointAreNotDamage) {
    // After a scene load the log restarts from its first frame; older frames stay behind the new ones.
    ASSERT_NO_FATAL_FAILURE(Populate(true, true));
    Crash();
    Log::ClearCapture();

    KeyValueStore store(Path());
    // Values newer than the backup prove that the log was replayed and the backup was not
    // restored.
    EXPECT_EQ(store.Get("case0"), -1);
    EXPECT_EQ(store.Get("late"), 7);
    EXPECT_TRUE(Log::Captured().empty());
}

using StoreRecovery = StoreTest;

TEST_F(StoreRecovery, DamagedBackupLeadsToAFreshStore) {
    {
        KeyValueStore store(Path());
        store.Set("coins", 5);
        ASSERT_TRUE(store.MakeDurable());
    }
    WriteBytes(Path(), Garbage(4096, 1));
    // A different seed keeps the backup's bytes distinct from the store's. Only the store file is
    // set aside, hence the single file expected at the end.
    WriteBytes(KeyValueStore::BackupPath(Path()), Garbage(4096, 2));
    Log::ClearCapture();

    KeyValueStore store(Path());
    EXPECT_FALSE(store.Has("coins"));
    EXPECT_TRUE(store.WritesToFile());
    const std::vector<std::string> errors = LinesAt(LogLevel::ERROR);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("and started a fresh store (the backup " + KeyValueStore::BackupPath(Path()) + " is unusable: "),
              std::string::npos)
        << errors[0];
    EXPECT_EQ(FilesStartingWith(dir, "progress.db.damaged-").size(), 1u);
}

// Both openings can fall within the same second, the finest step of the stamp, and must still give
// two names. The order of those names is not assumed, so each content is looked for in either
// file.
TEST_F(StoreRecovery, EachDamageKeepsItsOwnFile) {
    WriteBytes(Path(), Garbage(4096, 1));
    { KeyValueStore store(Path()); }
    WriteBytes(Path(), Garbage(4096, 2));
    { KeyValueStore store(Path()); }

    const std::vector<std::string> aside = FilesStartingWith(dir, "progress.db.damaged-");
    ASSERT_EQ(aside.size(), 2u);
    const std::string first = ReadBytes(Path(aside[0]));
    const std::string second = ReadBytes(Path(aside[1]));
    EXPECT_NE(first, second);
    EXPECT_TRUE(first == Garbage(4096, 1) || second == Garbage(4096, 1));
    EXPECT_TRUE(first == Garbage(4096, 2) || second == Garbage(4096, 2));
    EXPECT_EQ(LinesAt(LogLevel::ERROR).size(), 2u);
}

}  // namespace
}  // namespace krimble::test
