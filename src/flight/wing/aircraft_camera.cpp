#include "flight/wing/aircraft_camera.h"

namespace game {

void AircraftCamera::SetCameraActive(bool active) {
  if (active == CameraActive) return;
  CameraActive = active;
  if (active) OnCameraEnabled();
  else OnCameraDisabled();
}

}  // namespace game
