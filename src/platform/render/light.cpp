/*
 * Lists a light with its world's RenderScene while it is enabled; in a world that has none,
 * enabling and disabling do nothing.
 */
#include "platform/render/light.h"

#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/render/render_scene.h"

namespace platform {

Vec3 Light::Direction() const { return GetTransform().Forward(); }

void Light::OnEnable() {
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Add(*this);
}

void Light::OnDisable() {
  // Looked up afresh, since the light keeps no pointer to the scene between calls.
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Remove(*this);
}

void Light::describe(TypeInfo<Light>& t) {
  t.Field("type", &Light::type).Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace platform
