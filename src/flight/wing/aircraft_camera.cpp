/*
 * Tracks whether a view is active, caches its root aircraft and settings camera, and copies a pose
 * and lens settings to the main camera.
 */
#include "flight/wing/aircraft_camera.h"

#include "flight/wing/aircraft.h"

namespace game {

void AircraftCamera::SetCameraActive(bool active) {
  if (active == CameraActive) return;
  CameraActive = active;
  if (active) OnCameraEnabled();
  else OnCameraDisabled();
}

Aircraft* AircraftCamera::RootAircraft() {
  // A failed lookup is not remembered, so the next call tries again.
  if (!rootAircraft_) rootAircraft_ = GetTransform().Root().GetGameObject().GetComponent<Aircraft>();
  return rootAircraft_.Get();
}

Camera* AircraftCamera::ViewCamera() {
  if (!viewCamera_) viewCamera_ = GetGameObject().GetComponent<Camera>();
  return viewCamera_.Get();
}

void AircraftCamera::HandOverToMainCamera(Vec3 position, Quat rotation) {
  Camera* main = Camera::Main(GetWorld());
  if (!main) return;
  main->GetTransform().SetPositionAndRotation(position, rotation);
  // When the view's own camera is the main one, only the pose needs setting.
  if (const Camera* own = ViewCamera(); own && own != main) {
    main->fieldOfView = own->fieldOfView;
    main->nearClip = own->nearClip;
    main->farClip = own->farClip;
  }
}

}  // namespace game
