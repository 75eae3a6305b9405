#pragma once
// The lock that makes a store one game's: an exclusive flock on a file beside the store, held
// while the store is open. The kernel drops it when the holder dies, so a killed game never
// leaves its store locked.

#include <sys/types.h>

#include <string>

namespace krimble::store {

class StoreLock {
public:
    enum class Result {
        HELD,         ///< this process holds the store (a second store object of it shares the lock)
        IN_USE,       ///< another process holds it
        UNAVAILABLE,  ///< no lock can be made here (a folder that cannot be written); nothing held
    };

    StoreLock() = default;
    ~StoreLock() { Release(); }
    StoreLock(StoreLock&& other) noexcept;
    StoreLock& operator=(StoreLock&& other) noexcept;
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    /// Takes the lock at `lockPath`, creating the file and writing this process's id into it.
    /// Never blocks. On IN_USE, `holder` is the other process's id as its lock file gives it.
    Result Acquire(const std::string& lockPath, std::string& holder);
    /// Lets the lock go and removes its file when this was the last holder in the process.
    void Release();
    bool held() const { return held_; }

private:
    std::string path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    bool held_ = false;
};

}  // namespace krimble::store
