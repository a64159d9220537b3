#pragma once
// VelocityCam: the fly-by view of the wing-based aircraft. When it becomes active, and every
// `ResetTimeSeconds` while it is, it is placed at the aircraft's position + `StartOffset` (world
// axes) and from there drifts at the aircraft's horizontal velocity of that moment, aiming at the
// aircraft each physics step: the aircraft flies past, and the camera jumps ahead again.
#include "flight/wing/aircraft_camera.h"

namespace game {

class VelocityCam : public AircraftCamera {
 public:
  Vec3 StartOffset{10, 10, 20};   // m from the aircraft, world axes
  float ResetTimeSeconds = 15;
  Vec3 CurrentPosition{0, 0, 0};  // the drifting camera's place
  Vec3 Velocity{0, 0, 0};         // m/s: its drift
  float CurrentTime = 0;          // s since the last placement
  Ref<Aircraft> TargetAeroplane;

  void Start() override;
  void FixedUpdate() override;
  void OnCameraEnabled() override { Reposition(); }

  /// Places the camera ahead of the aircraft again and takes the aircraft's horizontal velocity.
  void Reposition();

  static void describe(TypeInfo<VelocityCam>& t);
};

}  // namespace game
