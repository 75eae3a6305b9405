#include "wal_check.h"

#include "platform/core/files.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace krimble::store {
namespace {

// The store's log holds a few MB at most; one far larger is not checked (SQLite still reads it).
constexpr std::size_t kMaxWalBytes = std::size_t{256} << 20;
constexpr std::size_t kHeaderSize = 32;
constexpr std::size_t kFrameHeaderSize = 24;
constexpr std::uint32_t kMagicLittleEndian = 0x377f0682;
constexpr std::uint32_t kMagicBigEndian = 0x377f0683;
constexpr std::uint32_t kVersion = 3007000;

std::uint32_t ReadBig(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t ReadLittle(const unsigned char* p) {
    return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

struct Checksum {
    std::uint32_t s0 = 0;
    std::uint32_t s1 = 0;
    bool operator==(const Checksum&) const = default;
};

// The log's own checksum: a running pair over 32-bit words read in the byte order the magic names.
Checksum Accumulate(Checksum sum, const unsigned char* p, std::size_t size, bool bigEndian) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint32_t x0 = bigEndian ? ReadBig(p + i) : ReadLittle(p + i);
        const std::uint32_t x1 = bigEndian ? ReadBig(p + i + 4) : ReadLittle(p + i + 4);
        sum.s0 += x0 + sum.s1;
        sum.s1 += x1 + sum.s0;
    }
    return sum;
}

Checksum Stored(const unsigned char* p) { return {ReadBig(p), ReadBig(p + 4)}; }

bool ValidPageSize(std::uint32_t size) { return size >= 512 && size <= 65536 && (size & (size - 1)) == 0; }

}  // namespace

std::string FindWalDamage(const std::string& walPath) {
    // A log that cannot be read whole is left to SQLite, which reports what it cannot use.
    const FileRead file = ReadFile(walPath, kMaxWalBytes);
    if (!file.ok()) return {};
    const std::vector<unsigned char> wal(file.bytes.begin(), file.bytes.end());
    // A log that was created but never written (or whose first write never reached the disk)
    // holds nothing to lose.
    if (std::all_of(wal.begin(), wal.end(), [](unsigned char b) { return b == 0; })) return {};
    if (wal.size() < kHeaderSize) return "the write-ahead log header is cut short";

    const unsigned char* header = wal.data();
    const std::uint32_t magic = ReadBig(header);
    const bool bigEndian = magic == kMagicBigEndian;
    const std::uint32_t pageSize = ReadBig(header + 8);
    if ((magic != kMagicLittleEndian && !bigEndian) || ReadBig(header + 4) != kVersion || !ValidPageSize(pageSize) ||
        Accumulate({}, header, 24, bigEndian) != Stored(header + 24)) {
        return "the write-ahead log header is damaged";
    }

    const std::uint32_t salt1 = ReadBig(header + 16);
    const std::uint32_t salt2 = ReadBig(header + 20);
    const std::size_t frameSize = kFrameHeaderSize + pageSize;
    Checksum previous = Stored(header + 24);
    std::size_t firstBad = 0;
    bool sawBad = false;
    for (std::size_t frame = 0; kHeaderSize + (frame + 1) * frameSize <= wal.size(); ++frame) {
        const unsigned char* p = wal.data() + kHeaderSize + frame * frameSize;
        const bool current = ReadBig(p + 8) == salt1 && ReadBig(p + 12) == salt2;
        Checksum sum = Accumulate(previous, p, 8, bigEndian);
        sum = Accumulate(sum, p + kFrameHeaderSize, pageSize, bigEndian);
        const bool valid = current && sum == Stored(p + 16);
        if (valid && sawBad) {
            return fmt::format("the write-ahead log is damaged at frame {}", firstBad + 1);
        }
        if (!valid && !sawBad) {
            sawBad = true;
            firstBad = frame;
        }
        // Chaining from the stored sum rather than the computed one lets the frames after a damaged
        // one check out on their own, which is what tells damage from a torn tail.
        previous = Stored(p + 16);
    }
    return {};
}

}  // namespace krimble::store
