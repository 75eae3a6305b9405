#include "rwops_archive.h"

#include <SDL.h>

#include <sys/stat.h>

namespace krimble {
namespace {

class RwopsArchive final : public ArchiveBytes {
public:
    RwopsArchive(SDL_RWops* rw, std::uint64_t size) : rw_(rw), size_(size) {}
    ~RwopsArchive() override { SDL_RWclose(rw_); }
    RwopsArchive(const RwopsArchive&) = delete;
    RwopsArchive& operator=(const RwopsArchive&) = delete;

    std::uint64_t Size() const override { return size_; }

    bool ReadAt(std::uint64_t offset, void* out, std::size_t n) override {
        if (offset > size_ || n > size_ - offset) return false;
        if (SDL_RWseek(rw_, static_cast<Sint64>(offset), RW_SEEK_SET) < 0) return false;
        auto* to = static_cast<char*>(out);
        while (n > 0) {
            const std::size_t got = SDL_RWread(rw_, to, 1, n);
            if (got == 0) return false;
            to += got;
            n -= got;
        }
        return true;
    }

private:
    SDL_RWops* rw_;
    std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ArchiveBytes> OpenRwopsArchive(const std::string& path, std::string& error) {
    // SDL opens a file with fopen, which a FIFO would hold forever; an asset of a phone's package
    // is not on disk, so a path that is not there is SDL's to find.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = path + (S_ISDIR(st.st_mode) ? ": is a folder" : ": is not a regular file");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        error = path + ": cannot be opened (" + SDL_GetError() + ")";
        return nullptr;
    }
    const Sint64 size = SDL_RWsize(rw);
    if (size < 0) {
        error = path + ": its size cannot be had (" + SDL_GetError() + ")";
        SDL_RWclose(rw);
        return nullptr;
    }
    return std::make_unique<RwopsArchive>(rw, static_cast<std::uint64_t>(size));
}

}  // namespace krimble
