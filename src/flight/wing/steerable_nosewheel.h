#pragma once
// SteerableNosewheel: turns the nose wheel's steering object with the pilot's input, on the
// phone by its tilt (the acceleration's x, not clamped), elsewhere by `Controller`'s axis (the
// rudder's "Yaw"): `steer` = input × `MaxDeflectionDegrees` about `SteerAxis` in the object's own
// frame, from its rest pose. On the object of the nose wheel's WheelCollider it steers the
// aircraft on the ground (positive: to the right); on a visible wheel it shows the turn.
#include "flight/wing/input_controller.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class SteerableNosewheel : public Component {
 public:
  float MaxDeflectionDegrees = 30;  // at full input
  Vec3 SteerAxis{0, 1, 0};          // local; normalised on the first frame
  InputController Controller;
  Quat InitialRotation{1, 0, 0, 0}; // local rotation on the first frame
  float steer = 0;                  // degrees

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<SteerableNosewheel>& t);
};

}  // namespace game
