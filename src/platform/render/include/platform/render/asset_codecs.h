#pragma once
// Scene fields that hold assets name them: "mainTexture": "faces/laugh", "material": "skin",
// null for none. A name is resolved by the scene's ReflectContext::ResolveAsset(kind, name) first,
// then by the Assets registry. The kinds, and the type ResolveAsset must return for each:
//   "texture" → Texture2D*, "renderTexture" → RenderTexture*, "material" → Material*,
//   "sprite" → Sprite*. A Texture* field tries "texture", then "renderTexture".
// A clone shares the asset of its original.

#include "platform/core/codec.h"

#include <string>
#include <string_view>

namespace krimble {

class Material;
class RenderTexture;
class Sprite;
class Texture;
class Texture2D;

namespace asset_detail {
template <class T>
struct Kind;
template <>
struct Kind<Texture2D> { static constexpr std::string_view name = "texture"; };
template <>
struct Kind<RenderTexture> { static constexpr std::string_view name = "renderTexture"; };
template <>
struct Kind<Texture> { static constexpr std::string_view name = "texture"; };
template <>
struct Kind<Material> { static constexpr std::string_view name = "material"; };
template <>
struct Kind<Sprite> { static constexpr std::string_view name = "sprite"; };

/// The asset of that name, or null.
template <class T>
T* Resolve(std::string_view name, ReflectContext& ctx);
template <class T>
const std::string& NameOf(const T& asset);

template <class T>
struct AssetCodec {
    static std::string Name() { return std::string(Kind<T>::name); }
    static Json Read(T* const& a) { return a ? Json(NameOf(*a)) : Json(nullptr); }
    static void Write(T*& a, const Json& j, ReflectContext& ctx) {
        if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
            a = nullptr;
            return;
        }
        if (!j.is_string()) {
            ctx.Error("expected the name of a " + Name() + ", got " + JsonKind(j));
            return;
        }
        const std::string name = j.get<std::string>();
        if (T* found = Resolve<T>(name, ctx)) a = found;
        else ctx.Error("no " + Name() + " named '" + name + "'");
    }
    static void Copy(T*& d, T* const& s, const CloneMap&) { d = s; }
};
}  // namespace asset_detail

template <>
struct Codec<Texture2D*> : asset_detail::AssetCodec<Texture2D> {};
template <>
struct Codec<RenderTexture*> : asset_detail::AssetCodec<RenderTexture> {};
template <>
struct Codec<Texture*> : asset_detail::AssetCodec<Texture> {};
template <>
struct Codec<Material*> : asset_detail::AssetCodec<Material> {};
template <>
struct Codec<Sprite*> : asset_detail::AssetCodec<Sprite> {};

}  // namespace krimble
