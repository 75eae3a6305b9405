/*
 * Serves an archive from a regular file on disk. OpenArchiveFile checks the path, opens it and
 * checks again on the descriptor, then hands descriptor and size to an ArchiveFile, which reads by
 * offset and closes the descriptor when destroyed.
 */
#include "platform/pack/archive_bytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace krimble {
namespace {

// Owns the descriptor, so copying is disabled: two copies would close it twice.
class ArchiveFile final : public ArchiveBytes {
public:
    ArchiveFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~ArchiveFile() override { ::close(fd_); }
    ArchiveFile(const ArchiveFile&) = delete;
    ArchiveFile& operator=(const ArchiveFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    bool ReadAt(std::uint64_t offset, void* out, std::size_t n) override {
        // Comparing with size_ - offset avoids the overflow that offset + n could have. With size
        // 100 and offset 90, n = 20 fails because 20 > 10.
        if (offset > size_ || n > size_ - offset) return false;
        auto* to = static_cast<char*>(out);
        while (n > 0) {
            // pread may return fewer bytes than asked, hence the loop, and it leaves the
            // descriptor's own file position alone.
            const ssize_t got = ::pread(fd_, to, n, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;  // an error, or the file shrank under us
            to += got;
            offset += static_cast<std::uint64_t>(got);
            n -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_;
};

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder";
    return "is not a regular file";
}

}  // namespace

std::unique_ptr<ArchiveBytes> OpenArchiveFile(const std::string& path, std::string& error) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        error = path + ": " + (errno == ENOENT || errno == ENOTDIR ? std::string("no such file") : std::strerror(errno));
        return nullptr;
    }
    // stat follows symbolic links, so a link to a regular file passes.
    if (!S_ISREG(st.st_mode)) {
        error = path + ": " + KindOf(st.st_mode);
        return nullptr;
    }
    // Non-blocking, so that a FIFO put in the file's place after the check cannot hold the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = path + ": cannot be opened (" + std::strerror(errno) + ")";
        return nullptr;
    }
    // The path may have changed since the first check, so type and size are taken from the file
    // actually opened.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        error = path + ": " + (S_ISREG(st.st_mode) ? std::string("cannot be read") : KindOf(st.st_mode));
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<ArchiveFile>(fd, static_cast<std::uint64_t>(st.st_size));
}

}  // namespace krimble
