/*
 * Tells one registered hook about each texture that is destroyed.
 */
#include "platform/render/texture.h"

namespace krimble {
namespace {

Texture::DestroyedHook& Hook() {
    static Texture::DestroyedHook hook = nullptr;
    return hook;
}

}  // namespace

Texture::~Texture() {
    // Derived parts are already gone here, so the hook may use the pointer only as a Texture.
    if (Hook()) Hook()(this);
}

void Texture::OnDestroyed(DestroyedHook hook) { Hook() = hook; }

}  // namespace krimble
