#include "platform/render/asset_codecs.h"

#include "platform/render/assets.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace krimble::asset_detail {
namespace {
template <class T>
T* ResolveKind(std::string_view kind, std::string_view name, ReflectContext& ctx) {
    if (void* p = ctx.ResolveAsset(kind, name)) return static_cast<T*>(p);
    return Assets::Find<T>(name);
}
}  // namespace

template <>
Texture2D* Resolve<Texture2D>(std::string_view name, ReflectContext& ctx) {
    return ResolveKind<Texture2D>("texture", name, ctx);
}
template <>
RenderTexture* Resolve<RenderTexture>(std::string_view name, ReflectContext& ctx) {
    return ResolveKind<RenderTexture>("renderTexture", name, ctx);
}
template <>
Texture* Resolve<Texture>(std::string_view name, ReflectContext& ctx) {
    if (Texture2D* t = Resolve<Texture2D>(name, ctx)) return t;
    return Resolve<RenderTexture>(name, ctx);
}
template <>
Material* Resolve<Material>(std::string_view name, ReflectContext& ctx) {
    return ResolveKind<Material>("material", name, ctx);
}
template <>
Sprite* Resolve<Sprite>(std::string_view name, ReflectContext& ctx) {
    return ResolveKind<Sprite>("sprite", name, ctx);
}

template <>
const std::string& NameOf<Texture2D>(const Texture2D& a) { return a.name; }
template <>
const std::string& NameOf<RenderTexture>(const RenderTexture& a) { return a.name; }
template <>
const std::string& NameOf<Texture>(const Texture& a) { return a.name; }
template <>
const std::string& NameOf<Material>(const Material& a) { return a.name; }
template <>
const std::string& NameOf<Sprite>(const Sprite& a) { return a.name; }

}  // namespace krimble::asset_detail
