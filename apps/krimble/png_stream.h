#pragma once
// A PNG file written a row at a time (8-bit RGBA, top row first), compressed as the rows come:
// a screenshot never needs a whole image, a filtered copy and a compressed copy in memory at
// once, only a row or two and the compressor's window.
//
// A file that is not finished whole (a row missing, a write that failed, the stream destroyed
// early) is removed rather than left truncated (a regular file only: a device or a pipe named as
// the path stays).

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <zlib.h>

namespace krimble {

class PngStream {
public:
    PngStream() = default;
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    /// Creates the file and writes its header; false (with error() set) when the size is not
    /// that of an image or the file cannot be made.
    bool Open(const std::string& path, int width, int height);
    /// The next row down: width x 4 bytes, RGBA. False once anything has failed, or past the
    /// last row.
    bool Row(const std::uint8_t* rgba);
    /// Ends the file; false (the file removed) unless every row was given and all was written.
    bool Finish();

    /// What went wrong, empty while nothing has.
    const std::string& error() const { return error_; }

private:
    bool Fail(std::string why);
    bool Deflate(const std::uint8_t* data, std::size_t size, int flush);
    bool Chunk(const char type[4], const std::uint8_t* data, std::size_t size);
    void Close(bool keep);

    std::FILE* file_ = nullptr;
    std::string path_, error_;
    int width_ = 0, height_ = 0, rows_ = 0;
    z_stream zip_{};
    bool zipOpen_ = false;
    // The row before (unfiltered), the candidate filtered rows, the compressor's output.
    std::vector<std::uint8_t> previous_, filtered_[5], out_;
};

}  // namespace krimble
