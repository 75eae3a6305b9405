#pragma once
// Durable store of 32-bit integers by text key, over one SQLite file.
//
// Reads come from an in-memory copy; every write goes to that copy and, in the same call, to the
// file as its own committed transaction. One process and one thread own a store.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace krimble {

class KeyValueStore {
public:
    /// The path that opens a store held in memory only; it behaves like a file store in every other way.
    static constexpr std::string_view kMemoryPath = ":memory:";

    /// Opens the store at `path`, creating the file and its folders when missing. Never fails: a
    /// damaged file is set aside and replaced by its backup or a fresh store (one error line), a
    /// file that cannot be written leaves the store in memory (one warning). Cost: opening reads
    /// and checks the whole file once.
    explicit KeyValueStore(std::string path = std::string(kMemoryPath));
    /// Closes the file. Cost: folds the write-ahead log into the file.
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
    /// Stores `value` under `key`, committed before it returns: it survives a killed process, and a
    /// power loss once Checkpoint() has run. Cost: one SQLite upsert (tens of µs); nothing when
    /// the key already holds `value`.
    void Set(std::string_view key, std::int32_t value);
    /// Removes `key`, committed before it returns. Cost: one SQLite delete; nothing when absent.
    void Delete(std::string_view key);

    /// Moves everything committed so far into the database file and syncs it, so that it also
    /// survives a power loss. False when there is no file to write. Cost: a full WAL checkpoint
    /// with fsyncs (milliseconds on a disk).
    bool Checkpoint();
    /// Replaces the backup copy (BackupPath()) with a checked copy of the current state; the old
    /// backup stays when the copy fails. False when no backup was written. Cost: copies and reads
    /// the whole file, with fsyncs.
    bool BackupNow();
    /// Checkpoint() then BackupNow(); the engine calls it once per scene load so that every scene
    /// boundary is safe on disk and restorable. True when both succeeded.
    bool OnSceneLoad();

    /// The path this store was opened with (kMemoryPath for an in-memory store).
    const std::string& Path() const;
    /// Whether writes still reach the file: false for kMemoryPath and once the file could not be
    /// opened or written.
    bool WritesToFile() const;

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

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace krimble
