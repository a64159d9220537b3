/*
 * Sets the lever's rotation each frame from the rest pose and unit axis that Start stored.
 */
#include "flight/wing/throttle_stick.h"

namespace game {

void ThrottleStick::Start() {
  ThrottleAxis = Normalized(ThrottleAxis);
  InitialRotation = GetTransform().LocalRotation();
}

void ThrottleStick::Update() {
  // Negative input counts as 0, so the lever never turns behind its rest pose; 0.5 with the
  // default 15° gives 7.5°.
  const float throttle = Clamp01(Controller.GetAxisInput(GetWorld().Get<DeviceInput>()));
  GetTransform().SetLocalRotation(InitialRotation * AngleAxis(throttle * MaxDeflectionDegrees, ThrottleAxis));
}

void ThrottleStick::describe(TypeInfo<ThrottleStick>& t) {
  t.Field("MaxDeflectionDegrees", &ThrottleStick::MaxDeflectionDegrees)
      .Field("ThrottleAxis", &ThrottleStick::ThrottleAxis)
      .Field("Controller", &ThrottleStick::Controller);
}

}  // namespace game
