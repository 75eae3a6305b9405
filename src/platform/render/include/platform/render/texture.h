#pragma once
// What a material or an image can show: a Texture2D (pixels we hold) or a RenderTexture (what a
// camera draws).

#include <cstdint>
#include <string>

namespace krimble {

class Texture {
public:
    Texture(int width, int height) : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1), serial_(NextSerial()) {}
    /// Tells the drawing backend (OnDestroyed), so that its copy goes with the texture.
    virtual ~Texture();
    /// A copy is another texture: it has a serial of its own.
    Texture(const Texture& o) : name(o.name), width_(o.width_), height_(o.height_), serial_(NextSerial()), version_(o.version_) {}
    Texture& operator=(const Texture& o) {
        name = o.name;
        width_ = o.width_;
        height_ = o.height_;
        version_ = o.version_ + 1;
        return *this;
    }

    /// The asset name ("faces/laugh"); empty for textures made at run time.
    std::string name;

    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes whenever the pixels a backend would upload change (Apply, a load, a resize).
    std::uint64_t version() const { return version_; }
    /// Tells textures apart for the whole process, even one made where a freed one was.
    std::uint64_t serial() const { return serial_; }

    /// Called with every texture as it is destroyed (a drawing backend drops its copy); one for
    /// the process, null for none.
    using DestroyedHook = void (*)(const Texture*);
    static void OnDestroyed(DestroyedHook hook);

protected:
    void Touch() { ++version_; }
    int width_;
    int height_;

private:
    static std::uint64_t NextSerial() {
        static std::uint64_t next = 0;
        return ++next;
    }
    std::uint64_t serial_;
    std::uint64_t version_ = 1;
};

}  // namespace krimble
