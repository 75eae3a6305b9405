#pragma once
// Durable store of 32-bit integers by text key, over one SQLite file.
//
// Reads come from an in-memory copy; every write goes to that copy and, in the same call, to the
// file as a committed transaction (or, inside a Batch, as part of the batch's one transaction).
// A write the file refuses (a full disk, a foreign lock) stays in memory and goes out with the
// next write or scene load, so the file always holds a whole, earlier state and never half of
// one. One process and one thread own a store: a second process of the game finds it in use.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace krimble {

class KeyValueStore {
public:
    /// The path that opens a store held in memory only; it behaves like a file store in every other way.
    static constexpr std::string_view kMemoryPath = ":memory:";

    /// Writes made while a batch lives reach the file together, as one transaction, when the
    /// outermost batch of the store ends: after a kill either all of them are stored or none.
    /// Reads see each write at once. Batches nest; an inner one only joins the outer. A batch
    /// must end within the frame that opened it (never across a sequence's wait).
    class Batch {
    public:
        explicit Batch(KeyValueStore& store = KeyValueStore::Default());
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };

    /// Opens the store at `path`, creating the file and its folders when missing. Never fails and
    /// never blocks: a damaged or missing file is replaced by its backup when there is one (a
    /// damaged file is set aside, never deleted), else a fresh store starts (one error line); a
    /// path that is not a regular file, a file that cannot be written or a store in use by another
    /// process leaves the store in memory (one error line, SaveProblem() says why). Cost: opening
    /// reads and checks the whole file once.
    explicit KeyValueStore(std::string path = std::string(kMemoryPath));
    /// Waits for a durability pass in progress, then closes the file. Cost: folds the
    /// write-ahead log into the file.
    ~KeyValueStore();
    /// Takes over `other`'s file; `other` may then only be assigned to or destroyed.
    KeyValueStore(KeyValueStore&& other) noexcept;
    /// Closes this store's file and takes over `other`'s.
    KeyValueStore& operator=(KeyValueStore&& other) noexcept;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The value under `key`, or `fallback` when there is none. Cost: one hash lookup, no I/O.
    std::int32_t Get(std::string_view key, std::int32_t fallback = 0) const;
    /// Whether `key` holds a value. Cost: one hash lookup, no I/O.
    bool Has(std::string_view key) const;
    /// Stores `value` under `key`, committed before it returns (outside a batch): it survives a
    /// killed process, and a power loss once the next durability pass has run. Cost: one SQLite
    /// upsert (tens of µs); nothing when the key already holds `value`.
    void Set(std::string_view key, std::int32_t value);
    /// Removes `key`, committed as Set is. Cost: one SQLite delete; nothing when absent.
    void Delete(std::string_view key);
    /// Every key and value, sorted by key. Cost: a copy and a sort of the whole store.
    std::vector<std::pair<std::string, std::int32_t>> Entries() const;

    /// What the engine calls at every scene load: writes still waiting in memory are tried again
    /// (and a file that could not be opened for a passing reason is opened again), then a
    /// checkpoint and a fresh backup start on a worker thread with its own connection, so the
    /// frame does not wait for their syncs. False when nothing was started (no file to write).
    /// Cost on the calling thread: the retried writes, if any, and a wake-up.
    bool OnSceneLoad();
    /// Waits until the durability pass started last has finished; true when its checkpoint and
    /// backup both succeeded.
    bool WaitForDurability();
    /// OnSceneLoad() then WaitForDurability(): everything committed is in the database file,
    /// synced, and in the backup. Cost: a full WAL checkpoint and a checked copy, with fsyncs.
    bool MakeDurable();
    /// Moves everything committed so far into the database file and syncs it, so that it also
    /// survives a power loss, and waits for it. False when there is no file to write.
    bool Checkpoint();
    /// Replaces the backup copy (BackupPath()) with a checked copy of the current state and waits
    /// for it; the old backup stays when the copy fails, and whenever it holds a key the current
    /// state lacks (the game never deletes keys, so such a state is a poorer one). False when no
    /// backup was written.
    bool BackupNow();

    /// The path this store was opened with (kMemoryPath for an in-memory store).
    const std::string& Path() const;
    /// Whether writes reach the file right now: false for kMemoryPath, once the file could not be
    /// opened, and while a write waits in memory for the file to take it.
    bool WritesToFile() const;
    /// Why progress cannot be saved right now (the file cannot be opened or written, the disk is
    /// full, another process uses it), as one line; empty while it can, and for kMemoryPath,
    /// which is never meant to be saved.
    const std::string& SaveProblem() const;
    /// Whether another process of the game held this store when it was opened: nothing was read
    /// from it or written to it, and the store lives in memory.
    bool InUseElsewhere() const;

    /// Called on the owning thread whenever SaveProblem() of any store changes (empty: saving
    /// works again). One listener for the process; the apps use it to tell the player.
    static void OnSaveProblemChanged(std::function<void(const std::string& problem)> listener);

    /// The backup copy kept next to the store file at `path`.
    static std::string BackupPath(std::string_view path);
    /// Where the game keeps its progress: $XDG_DATA_HOME/krimble/progress.db, else
    /// $HOME/.local/share/krimble/progress.db, else krimble/progress.db in the working folder. Pure;
    /// opening the store creates the folders.
    static std::string DefaultPath();

    /// The process-wide store the game reads through; an in-memory store until the app opens one.
    /// The reference stays valid for the whole process: OpenDefault() and SetDefault() change what
    /// it holds, not where it lives.
    static KeyValueStore& Default();
    /// Closes the default store, then opens the one at `path` in its place; values held only by
    /// the previous store are not carried over. Cost: as the constructor.
    static void OpenDefault(std::string path = DefaultPath());
    /// Closes the default store and puts `store` in its place (a fresh in-memory one resets it).
    static void SetDefault(KeyValueStore store);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace krimble
