/*
 * Names a light's settings for reflection and keeps the light in the engine's RenderScene while it
 * is enabled. OnEnable joins and OnDisable leaves, so a change to one needs the matching change in
 * the other.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/render/render_scene.h"

#include "platform/core/component_registry.h"

namespace krimble {

void Light::Describe(Reflect& r) {
    r.Field("type", type);
    r.Field("color", color);
    r.Field("intensity", intensity);
    r.Field("range", range);
    r.Field("spotAngle", spotAngle);
    r.Field("shadows", shadows);
    r.Field("ambientSky", ambientSky);
    r.Field("ambientGround", ambientGround);
    r.Field("rim", rim);
    r.Field("shadowStrength", shadowStrength);
    r.Field("exposure", exposure);
}

void Light::OnEnable() { gameObject()->engine().Module<RenderScene>().Join(this); }
void Light::OnDisable() { gameObject()->engine().Module<RenderScene>().Leave(this); }

}  // namespace krimble
