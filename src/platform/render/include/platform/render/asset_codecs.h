#pragma once
// Scene fields that hold assets name them: "mainTexture": "faces/laugh", "material": "skin",
// null for none. A name is resolved by the scene's ReflectContext::ResolveAsset(kind, name) first,
// then by the Assets registry. The kinds, and the type ResolveAsset must return for each:
//   "texture" → Texture2D*, "renderTexture" → RenderTexture*, "material" → Material*,
//   "sprite" → Sprite*. A Texture* field tries "texture", then "renderTexture".
// A clone shares the asset of its original.

#include "platform/core/reflect.h"

namespace krimble {

class Material;
class RenderTexture;
class Sprite;
class Texture;
class Texture2D;

KRIMBLE_DECLARE_FIELD_OPS(Texture2D*);
KRIMBLE_DECLARE_FIELD_OPS(RenderTexture*);
KRIMBLE_DECLARE_FIELD_OPS(Texture*);
KRIMBLE_DECLARE_FIELD_OPS(Material*);
KRIMBLE_DECLARE_FIELD_OPS(Sprite*);

}  // namespace krimble
