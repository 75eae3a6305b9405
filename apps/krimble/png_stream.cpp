/*
 * Turns rows of pixels into a PNG as they arrive: each is filtered against the row before, run
 * through one zlib stream, and written out as IDAT chunks whenever the output buffer fills. The
 * calls must go Open, then Row once for each row of the height, then Finish, which drains the
 * compressor and writes IEND. Every failure goes through Fail or leaves nothing open, so later
 * calls find no file and return false. Close is the one place that ends the compressor and decides
 * whether the file on disk stays.
 */
#include "png_stream.h"

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>

namespace krimble {
namespace {

constexpr std::size_t kOutBytes = std::size_t{64} << 10;  // an IDAT chunk's worth

// PNG numbers are big-endian, so the bytes are shifted out by hand whatever the machine's order:
// 800 (0x320) becomes 00 00 03 20.
void PutU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = static_cast<std::uint8_t>(v >> 24);
    p[1] = static_cast<std::uint8_t>(v >> 16);
    p[2] = static_cast<std::uint8_t>(v >> 8);
    p[3] = static_cast<std::uint8_t>(v);
}

// Picks whichever of left (a), above (b) and upper left (c) lies nearest to a + b - c. With a=10,
// b=20, c=12 the estimate is 18, the distances are 8, 2 and 6, and b wins. Ties must go to a, then
// b, then c, because a decoder repeats the same choice to undo the filter.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

}  // namespace

// After a successful Finish there is no open file, so this removes nothing; it discards only a
// stream still under way.
PngStream::~PngStream() { Close(false); }

// The first reason is kept, since a later failure is usually a consequence of it. Always returns
// false so that callers can return the call itself.
bool PngStream::Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    Close(false);
    return false;
}

void PngStream::Close(bool keep) {
    if (zipOpen_) deflateEnd(&zip_);
    zipOpen_ = false;
    if (file_) {
        // fclose flushes what stdio still buffers, so a full disk may show up only here; a file
        // that was to be kept is then dropped like a failed one.
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        if (keep && !closed) {
            keep = false;
            if (error_.empty()) error_ = "cannot write the file";
        }
        // Only a file of its own making goes: a path to a device or a pipe stays as it was.
        std::error_code ec;
        if (!keep && std::filesystem::is_regular_file(path_, ec)) std::filesystem::remove(path_, ec);
    }
}

bool PngStream::Open(const std::string& path, int width, int height) {
    // Runs before path_ changes, so that an unfinished earlier file is removed under its own name.
    Close(false);
    error_.clear();
    path_ = path;
    rows_ = 0;
    // A row and its filter byte must fit the sizes the format and the compressor count in.
    if (width <= 0 || height <= 0 || width > (std::numeric_limits<int>::max() - 1) / 4)
        return Fail("not the size of an image (" + std::to_string(width) + " x " + std::to_string(height) + ")");
    width_ = width;
    height_ = height;
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) {
        // Returns without Fail: nothing is open yet, and whatever already stands at the path was
        // not made here and is left alone.
        error_ = std::strerror(errno);
        return false;
    }
    zip_ = z_stream{};
    if (deflateInit(&zip_, Z_DEFAULT_COMPRESSION) != Z_OK) return Fail("the compressor did not start");
    // Set only once deflateInit has succeeded, as it tells Close whether there is a compressor to
    // end.
    zipOpen_ = true;
    const auto rowBytes = static_cast<std::size_t>(width) * 4 + 1;
    // The row above the first counts as zeros in PNG, so the filters need no special case for it.
    // The filtered rows are one byte longer, for the filter's number: at width 2, 8 and 9 bytes.
    previous_.assign(rowBytes - 1, 0);
    for (auto& f : filtered_) f.assign(rowBytes, 0);
    out_.resize(kOutBytes);
    // The output position outlives each Deflate call, so small compressed rows gather here until
    // 65536 bytes make a chunk.
    zip_.next_out = out_.data();
    zip_.avail_out = static_cast<uInt>(kOutBytes);
    static constexpr std::uint8_t kSignature[8] = {137, 'P', 'N', 'G', '\r', '\n', 26, '\n'};
    if (std::fwrite(kSignature, 1, sizeof kSignature, file_) != sizeof kSignature) return Fail("cannot write the file");
    // The last three bytes stay zero, which in IHDR means deflate compression, the standard
    // filters and no interlacing.
    std::uint8_t header[13] = {};
    PutU32(header, static_cast<std::uint32_t>(width));
    PutU32(header + 4, static_cast<std::uint32_t>(height));
    header[8] = 8;  // bits per channel
    header[9] = 6;  // RGBA
    return Chunk("IHDR", header, sizeof header);
}

bool PngStream::Chunk(const char type[4], const std::uint8_t* data, std::size_t size) {
    std::uint8_t head[8];
    PutU32(head, static_cast<std::uint32_t>(size));
    std::memcpy(head + 4, type, 4);
    // The checksum covers the type and the data but not the length.
    uLong crc = crc32(0L, head + 4, 4);
    // With a null pointer crc32 returns its starting value and would lose the type's checksum, so
    // the empty IEND skips it.
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    std::uint8_t tail[4];
    PutU32(tail, static_cast<std::uint32_t>(crc));
    if (std::fwrite(head, 1, 8, file_) != 8 || (size && std::fwrite(data, 1, size, file_) != size) ||
        std::fwrite(tail, 1, 4, file_) != 4)
        return Fail("cannot write the file");
    return true;
}

bool PngStream::Deflate(const std::uint8_t* data, std::size_t size, int flush) {
    zip_.next_in = const_cast<Bytef*>(data);
    zip_.avail_in = static_cast<uInt>(size);
    for (;;) {
        // Z_BUF_ERROR is no failure here: it comes when the previous call filled the buffer
        // exactly and nothing remained to do, and the checks below end the loop.
        const int r = deflate(&zip_, flush);
        if (r == Z_STREAM_ERROR) return Fail("the compressor failed");
        // A full buffer goes out as one IDAT chunk; the stream's end sends what is left.
        if (zip_.avail_out == 0) {
            if (!Chunk("IDAT", out_.data(), kOutBytes)) return false;
            zip_.next_out = out_.data();
            zip_.avail_out = static_cast<uInt>(kOutBytes);
            continue;
        }
        if (r == Z_STREAM_END) {
            const std::size_t left = kOutBytes - zip_.avail_out;
            // Nothing is left when the stream's last byte also filled the buffer: that chunk has
            // gone out already and the next call only reports the end again.
            return left == 0 || Chunk("IDAT", out_.data(), left);
        }
        // Room left in the buffer: the row is all taken in (the end goes on until it is out).
        if (flush == Z_NO_FLUSH) return true;
    }
}

bool PngStream::Row(const std::uint8_t* rgba) {
    if (!file_ || !zipOpen_) return false;
    if (rows_ >= height_) return Fail("more rows than the image has");
    const std::size_t n = static_cast<std::size_t>(width_) * 4;
    // Each of the format's five filters is tried and the one whose bytes are smallest taken
    // (as signed values: what compresses best on the whole).
    std::array<std::uint64_t, 5> cost{};
    for (int f = 0; f < 5; ++f) {
        std::uint8_t* out = filtered_[f].data();
        out[0] = static_cast<std::uint8_t>(f);
        for (std::size_t i = 0; i < n; ++i) {
            const int x = rgba[i], a = i >= 4 ? rgba[i - 4] : 0, b = previous_[i], c = i >= 4 ? previous_[i - 4] : 0;
            int predicted = 0;
            switch (f) {
                case 1: predicted = a; break;
                case 2: predicted = b; break;
                case 3: predicted = (a + b) / 2; break;
                case 4: predicted = Paeth(a, b, c); break;
                default: break;
            }
            // The difference wraps modulo 256 and a decoder's addition wraps back. 5 predicted as
            // 6 gives 255, which as a signed byte is -1 and costs 1, not 255.
            const auto v = static_cast<std::uint8_t>(x - predicted);
            out[i + 1] = v;
            cost[static_cast<std::size_t>(f)] += static_cast<std::uint64_t>(std::abs(static_cast<int>(static_cast<std::int8_t>(v))));
        }
    }
    std::size_t best = 0;
    // On a tie the lower filter number stays.
    for (std::size_t f = 1; f < 5; ++f)
        if (cost[f] < cost[best]) best = f;
    // Must come after the filter loop, which still reads the row above; the raw pixels are kept
    // because predictions are made from unfiltered bytes.
    std::memcpy(previous_.data(), rgba, n);
    ++rows_;
    return Deflate(filtered_[best].data(), n + 1, Z_NO_FLUSH);
}

bool PngStream::Finish() {
    if (!file_ || !zipOpen_) return false;
    if (rows_ != height_)
        return Fail(std::to_string(rows_) + " of the image's " + std::to_string(height_) + " rows were given");
    // Z_FINISH pushes out what the compressor held back from the rows, so IEND can only follow it.
    if (!Deflate(nullptr, 0, Z_FINISH) || !Chunk("IEND", nullptr, 0)) return false;
    Close(true);
    // Close may have set an error if the final flush failed.
    return error_.empty();
}

}  // namespace krimble
