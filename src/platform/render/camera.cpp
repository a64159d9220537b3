/*
 * Finds the main camera, answers per-layer visibility questions and projects world points onto the
 * picture. Cameras register with the world's RenderScene while enabled, and Main searches that
 * list when the scene exists. WorldToViewportPoint builds on WorldToCamera.
 */
#include "platform/render/camera.h"

#include <cmath>

#include "platform/core/type_info.h"
#include "platform/core/world.h"
#include "platform/math/scalar.h"
#include "platform/render/render_scene.h"

namespace platform {

Camera* Camera::Main(const World& world) {
  if (const auto* scene = world.Get<RenderScene>()) {
    // Only the tag needs testing, since OnDisable takes cameras off this list; the tag search
    // below must test the enabled state itself.
    for (Camera* c : scene->Cameras())
      if (c->GetGameObject().CompareTag("MainCamera")) return c;
    return nullptr;
  }
  for (GameObject* o : world.FindGameObjectsWithTag("MainCamera"))
    for (Camera* c : o->GetComponents<Camera>())
      if (c->IsActiveAndEnabled()) return c;
  return nullptr;
}

bool Camera::DrawsLayer(int layer) const {
  // The range test must come first: shifting by a negative or too large count is undefined.
  return layer >= 0 && layer < kLayerCount && (uint32_t(cullingMask) >> uint32_t(layer)) & 1u;
}

float Camera::CullDistance(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return farClip;
  const float d = layerCullDistances[size_t(layer)];
  // A layer distance can only shorten the view: with farClip 1000, 300 gives 300, but 0 or 2000
  // gives 1000.
  return d > 0 && d < farClip ? d : farClip;
}

Mat4 Camera::WorldToCamera() const {
  const Transform& t = GetTransform();
  // The conjugate of a unit quaternion is its inverse.
  const Mat4 rotation = glm::mat4_cast(glm::conjugate(t.Rotation()));
  Mat4 translation(1.0f);
  translation[3] = Vec4(-t.Position(), 1.0f);
  return rotation * translation;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world, float aspect) const {
  const Vec3 c = Vec3(WorldToCamera() * Vec4(world, 1.0f));
  const float t = std::tan(fieldOfView * 0.5f * kDegToRad);
  if (c.z == 0 || t == 0 || aspect == 0) return {0.5f, 0.5f, c.z};
  // With a 90 degree field of view and aspect 1, camera-frame point (5, 0, 10) lands at x 0.75, y
  // 0.5. Behind the camera z is negative and mirrors x and y, so check z first.
  return {0.5f + 0.5f * c.x / (c.z * t * aspect), 0.5f + 0.5f * c.y / (c.z * t), c.z};
}

void Camera::OnEnable() {
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Add(*this);
}

void Camera::OnDisable() {
  if (auto* scene = GetWorld().Get<RenderScene>()) scene->Remove(*this);
}

void Camera::describe(TypeInfo<Camera>& t) {
  t.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("clearMode", &Camera::clearMode)
      .Field("background", &Camera::background)
      .Field("depth", &Camera::depth)
      .Field("viewport", &Camera::viewport)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("layerCullDistances", &Camera::layerCullDistances);
}

}  // namespace platform
