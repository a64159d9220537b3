/*
 * Start takes the hierarchy's root as the aircraft if it carries one of two controller types.
 * LateUpdate then remembers the aircraft's flat heading, has ViewPosition compute a place from it,
 * and writes that pose straight to the main camera.
 */
#include "cameras/orbit_cam.h"

#include <glm/geometric.hpp>

#include "flight/arcade/aeroplane_controller.h"
#include "flight/wing/aircraft.h"

namespace game {
namespace {

// Below this squared length (m²) a flat heading has no direction.
constexpr float kNoHeading = 1e-8f;

}  // namespace

void OrbitCam::Start() {
  settings_ = GetGameObject().GetComponent<Camera>();
  if (settings_) settings_->SetEnabled(false);  // only a holder of settings
  Transform& root = GetTransform().Root();
  const GameObject& top = root.GetGameObject();
  if (top.GetComponent<Aircraft>() || top.GetComponent<AeroplaneController>()) TargetAeroplane = &root;
  else Log("OrbitCam on \"" + GetTransform().Path() + "\": no aircraft at the root of its hierarchy; the view stays idle");
  myScript = this;
}

Vec3 OrbitCam::ViewPosition(Vec3 position, Vec3 forward, Vec3 lastHeading) const {
  Vec3 heading{forward.x, 0, forward.z};
  heading = glm::dot(heading, heading) > kNoHeading ? glm::normalize(heading) : lastHeading;
  // With the default offsets, an aircraft at the origin heading along +z gives a turned heading of
  // (0, 0, -1) and a view at (2, 2, -10).
  const Vec3 turned = Euler(0, CameraAngle, 0) * heading;
  return position + turned * CameraZOffset + Vec3{1, 0, 0} * CameraXOffset + Vec3{0, 1, 0} * CameraYOffset;
}

void OrbitCam::LateUpdate() {
  if (!CameraActive || !TargetAeroplane) return;
  const Transform& aircraft = *TargetAeroplane;
  const Vec3 forward = aircraft.Forward();
  const Vec3 flat{forward.x, 0, forward.z};
  // The limit equals a flat length of 0.0001, a nose within about 0.006 degrees of vertical; the
  // older heading then stays, so the view does not spin on rounding noise.
  if (glm::dot(flat, flat) > kNoHeading) heading_ = glm::normalize(flat);
  Camera* main = Camera::Main(GetWorld());
  if (!main) return;
  Transform& view = main->GetTransform();
  view.SetPosition(ViewPosition(aircraft.Position(), forward, heading_));
  view.LookAt(aircraft.Position());
  // Copied every active frame, so changes to the holder show at once; without a holder the main
  // camera keeps its own values.
  if (settings_) {
    main->fieldOfView = settings_->fieldOfView;
    main->nearClip = settings_->nearClip;
    main->farClip = settings_->farClip;
  }
}

void OrbitCam::describe(TypeInfo<OrbitCam>& t) {
  t.Field("CameraZOffset", &OrbitCam::CameraZOffset)
      .Field("CameraYOffset", &OrbitCam::CameraYOffset)
      .Field("CameraXOffset", &OrbitCam::CameraXOffset)
      .Field("CameraAngle", &OrbitCam::CameraAngle);
}

}  // namespace game
