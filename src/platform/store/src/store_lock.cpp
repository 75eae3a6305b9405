#include "store_lock.h"

#include "io_hook.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace krimble::store {
namespace {

// flock conflicts between two opens of one file even inside one process; the store objects of
// one process share one lock instead, so that a test (or a tool) may open its own store twice.
struct Holder {
    int fd = -1;
    int count = 0;
    pid_t owner = 0;  // a forked child inherits the entry but not the right to remove the file
};

// Never destroyed: the process-wide default store closes during static destruction, after
// anything made later than it would be gone.
std::mutex& RegistryMutex() {
    static auto* m = new std::mutex;
    return *m;
}

std::map<std::pair<dev_t, ino_t>, Holder>& Registry() {
    static auto* holders = new std::map<std::pair<dev_t, ino_t>, Holder>;
    return *holders;
}

std::string ReadHolder(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string pid;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i) pid += text[i];
    return pid;
}

}  // namespace

StoreLock::StoreLock(StoreLock&& other) noexcept
    : path_(std::move(other.path_)), device_(other.device_), inode_(other.inode_), held_(other.held_) {
    other.held_ = false;
}

StoreLock& StoreLock::operator=(StoreLock&& other) noexcept {
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        device_ = other.device_;
        inode_ = other.inode_;
        held_ = other.held_;
        other.held_ = false;
    }
    return *this;
}

StoreLock::Result StoreLock::Acquire(const std::string& lockPath, std::string& holder) {
    Release();
    std::lock_guard<std::mutex> guard(RegistryMutex());
    // A holder that is closing removes the file after we opened it: the lock we then get is on a
    // file nobody else can find, so it is taken again on the file now at the path.
    for (int attempt = 0; attempt < 4; ++attempt) {
        bool writable = true;
        int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
        if (fd < 0) {
            writable = false;
            fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        }
        if (fd < 0) return Result::UNAVAILABLE;
        struct stat st {};
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            ::close(fd);
            return Result::UNAVAILABLE;
        }
        const std::pair<dev_t, ino_t> key{st.st_dev, st.st_ino};
        auto& holders = Registry();
        if (auto it = holders.find(key); it != holders.end() && it->second.owner == ::getpid()) {
            ::close(fd);
            ++it->second.count;
            path_ = lockPath;
            device_ = key.first;
            inode_ = key.second;
            held_ = true;
            return Result::HELD;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error == EWOULDBLOCK) holder = ReadHolder(fd);
            ::close(fd);
            return error == EWOULDBLOCK ? Result::IN_USE : Result::UNAVAILABLE;
        }
        struct stat now {};
        if (::stat(lockPath.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino) {
            ::close(fd);
            continue;
        }
        if (writable) {
            const std::string pid = std::to_string(::getpid()) + "\n";
            io::BeforeWrite();
            if (::ftruncate(fd, 0) == 0) {
                io::BeforeWrite();
                [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
            }
        }
        holders[key] = Holder{fd, 1, ::getpid()};
        path_ = lockPath;
        device_ = key.first;
        inode_ = key.second;
        held_ = true;
        return Result::HELD;
    }
    return Result::UNAVAILABLE;
}

void StoreLock::Release() {
    if (!held_) return;
    held_ = false;
    std::lock_guard<std::mutex> guard(RegistryMutex());
    auto& holders = Registry();
    const auto it = holders.find({device_, inode_});
    if (it == holders.end() || --it->second.count > 0) return;
    if (it->second.owner == ::getpid()) {
        // Removed while still held, and only if it is still ours: a file at the path that another
        // process made since is that process's lock.
        struct stat st {};
        if (::stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_) ::unlink(path_.c_str());
    }
    ::close(it->second.fd);
    holders.erase(it);
}

}  // namespace krimble::store
