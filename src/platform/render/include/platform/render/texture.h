#pragma once
// What a material or an image can show: a Texture2D (pixels we hold) or a RenderTexture (what a
// camera draws).

#include <cstdint>
#include <string>

namespace krimble {

class Texture {
public:
    Texture(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;

    /// The asset name ("faces/laugh"); empty for textures made at run time.
    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes whenever the pixels a backend would upload change (Apply, a load, a resize).
    std::uint64_t version() const { return version_; }

protected:
    void Touch() { ++version_; }
    int width_;
    int height_;

private:
    std::uint64_t version_ = 1;
};

}  // namespace krimble
