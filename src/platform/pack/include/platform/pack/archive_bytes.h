#pragma once
// Random access to the bytes of an archive, wherever they are kept: a file on disk here, an asset
// inside the phone's package through SDL_RWops there (the app layer's). The pack reads its
// directory and each entry it is asked for through this, never the whole archive at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace krimble {

class ArchiveBytes {
public:
    virtual ~ArchiveBytes() = default;
    /// The archive's length in bytes, fixed while it is open.
    virtual std::uint64_t Size() const = 0;
    /// Reads exactly `n` bytes at `offset`; false when they cannot all be had.
    virtual bool ReadAt(std::uint64_t offset, void* out, std::size_t n) = 0;
};

/// The regular file at `path`, opened for random access; null with `error` set ("assets.pak: is a
/// folder") when it cannot be. A FIFO or device is refused before it is opened for reading.
std::unique_ptr<ArchiveBytes> OpenArchiveFile(const std::string& path, std::string& error);

}  // namespace krimble
