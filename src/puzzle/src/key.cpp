/*
 * Registers a key's value, colours, renderers and flash methods under string names.
 */
#include "puzzle/key.h"

#include "platform/core/component_registry.h"
#include "platform/core/reflect.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"

namespace krimble {

void Key::Describe(Reflect& r) {
    r.Field("NumberValue", NumberValue);
    r.Field("DefaultColor", DefaultColor);
    r.Field("MyMesh", MyMesh);
    // D and F hold the last judgement, right or wrong; KeyPress sets both before it starts a
    // flash.
    r.Field("D", D);
    r.Field("F", F);
    r.Field("Phonee", Phonee);
    r.Field("SpriteR", SpriteR);

    r.Method("TrueClick", &Key::TrueClick);
    r.Method("ErorClick", &Key::ErorClick);
    // Must match the string TrueClick passes to Invoke, as "ErorDefault" must match ErorClick's.
    r.Method("TrueDefault", &Key::TrueDefault);
    r.Method("ErorDefault", &Key::ErorDefault);
}

}  // namespace krimble
