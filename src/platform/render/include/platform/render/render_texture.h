#pragma once
// A texture a camera draws into. Headless, its image stays blank; a drawing backend installs a
// read-back that copies what it drew.

#include "platform/render/texture.h"

#include <functional>
#include <memory>

namespace krimble {

class Texture2D;

class RenderTexture : public Texture {
public:
    /// `depthBits` 0, 16 or 24.
    RenderTexture(int width, int height, int depthBits = 24) : Texture(width, height), depthBits(depthBits) {}

    int depthBits;

    /// New size (a backend recreates its buffers on the changed version).
    void SetSize(int width, int height);
    /// Copies the drawn image into `into`, resizing it; transparent black without a backend.
    void ReadPixels(Texture2D& into) const;
    std::unique_ptr<Texture2D> ToTexture2D() const;

    /// The backend's copy of a drawn image into a texture (already sized); returns false when it
    /// has nothing drawn yet, which leaves the image blank.
    using Readback = std::function<bool(const RenderTexture&, Texture2D&)>;
    static void SetReadback(Readback readback);
    /// Whether a backend installed a read-back: without one every read-back image is blank.
    static bool HasReadback();
};

}  // namespace krimble
