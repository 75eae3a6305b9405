/*
 * Keeps a render texture's size and copies its pixels into a Texture2D through one readback
 * callback shared by all render textures.
 */
#include "platform/render/render_texture.h"

#include "platform/render/texture_2d.h"

namespace krimble {
namespace {
RenderTexture::Readback& CurrentReadback() {
    static RenderTexture::Readback readback;
    return readback;
}
}  // namespace

void RenderTexture::SetReadback(Readback readback) { CurrentReadback() = std::move(readback); }
bool RenderTexture::HasReadback() { return static_cast<bool>(CurrentReadback()); }

void RenderTexture::SetSize(int width, int height) {
    // Sizes of zero or below become 1, so 0 by 256 is stored as 1 by 256.
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
    Touch();
}

void RenderTexture::ReadPixels(Texture2D& into) const {
    into.Reinitialize(width_, height_);
    // Without a callback, the target is still resized and applied.
    if (auto& rb = CurrentReadback()) rb(*this, into);
    into.Apply();
}

std::unique_ptr<Texture2D> RenderTexture::ToTexture2D() const {
    auto tex = std::make_unique<Texture2D>(width_, height_);
    ReadPixels(*tex);
    tex->name = name;
    return tex;
}

}  // namespace krimble
