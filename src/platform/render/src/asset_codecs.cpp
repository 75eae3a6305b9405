/*
 * Lets reflected fields that point at assets be stored as asset names. Each getter at the end
 * builds the field operations for one pointer type from AssetCodec, which reads a pointer out as
 * its asset's name and turns a name back into a pointer through Resolve. The fields never own what
 * they point at: copying one copies the pointer alone.
 */
#include "platform/render/asset_codecs.h"

#include "platform/core/codec.h"
#include "platform/core/files.h"
#include "platform/render/assets.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/sprite.h"
#include "platform/render/texture_2d.h"

namespace krimble {
namespace {

// Has no general definition, so only the asset types specialised below can be resolved.
template <class T>
T* Resolve(std::string_view name, ReflectContext& ctx);

// The context is asked first, so an asset it supplies hides one of the same name in Assets. The
// kind must match T, because the untyped pointer is cast without a check.
template <class T>
T* ResolveKind(std::string_view kind, std::string_view name, ReflectContext& ctx) {
    if (void* p = ctx.ResolveAsset(kind, name)) return static_cast<T*>(p);
    return Assets::Find<T>(name);
}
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
    // An image takes precedence over a render texture of the same name.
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

template <class T>
struct AssetCodec {
    // The last branch serves both Texture2D and the Texture base. The text is used in error
    // messages.
    static constexpr std::string_view Kind() {
        if constexpr (std::is_same_v<T, RenderTexture>) return "renderTexture";
        else if constexpr (std::is_same_v<T, Material>) return "material";
        else if constexpr (std::is_same_v<T, Sprite>) return "sprite";
        else return "texture";
    }
    static std::string Name() { return std::string(Kind()); }
    // An asset with an empty name, such as a texture made at run time, is written as an empty
    // string, which Write turns into null.
    static Json Read(T* const& a) { return a ? Json(a->name) : Json(nullptr); }
    // Null or an empty string clears the field. On any error, such as a number or an unknown name,
    // the field keeps the pointer it had.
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
        // Names are looked up as files under the assets root; one that climbs out of it is never
        // looked up (a material named "../../.local/share/krimble/settings" would read the settings).
        if (!IsConfinedName(name)) ctx.Error("'" + name + "' leads outside the assets folder");
        else if (T* found = Resolve<T>(name, ctx)) a = found;
        else ctx.Error("no " + Name() + " named '" + name + "'");
    }
    // The clone map is ignored because assets are shared: the copy points at the same asset as the
    // source.
    static void Copy(T*& d, T* const& s, const CloneMap&) { d = s; }
};

}  // namespace

const FieldOps* FieldOpsFor<Texture2D*>::Get() { return OpsFromCodec<AssetCodec<Texture2D>, Texture2D*>(); }
const FieldOps* FieldOpsFor<RenderTexture*>::Get() { return OpsFromCodec<AssetCodec<RenderTexture>, RenderTexture*>(); }
const FieldOps* FieldOpsFor<Texture*>::Get() { return OpsFromCodec<AssetCodec<Texture>, Texture*>(); }
const FieldOps* FieldOpsFor<Material*>::Get() { return OpsFromCodec<AssetCodec<Material>, Material*>(); }
const FieldOps* FieldOpsFor<Sprite*>::Get() { return OpsFromCodec<AssetCodec<Sprite>, Sprite*>(); }

}  // namespace krimble
