#pragma once
// TowerCam: the tower view of the wing-based aircraft. It stays where it stood on its first
// frame (though it rides below the aircraft) and follows the aircraft with its aim, with world up;
// with a `ZoomInputAxis` named, the input axis "CameraZoom" narrows its field of view (zooms in)
// at `ZoomSpeed` degrees per second, within `MinFOV` … `MaxFOV`.
#include <string>

#include "flight/wing/aircraft_camera.h"
#include "platform/input/device_input.h"

namespace game {

class TowerCam : public AircraftCamera {
 public:
  static constexpr const char* kZoomAxis = "CameraZoom";

  std::string ZoomInputAxis;  // zoom is on when not empty
  float ZoomSpeed = 100;      // degrees of field of view per second at full input
  float MinFOV = 1, MaxFOV = 179;  // degrees
  Vec3 IntitialWorldPosition{0, 0, 0};
  Ref<Aircraft> TargetAeroplane;

  void Start() override;
  void LateUpdate() override;

  static void describe(TypeInfo<TowerCam>& t);

 private:
  int zoomAxis_ = -2;  // index of "CameraZoom"; −2: not looked up yet
};

}  // namespace game
