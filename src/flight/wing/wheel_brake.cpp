/*
 * Copies the shared pedal flag to this wheel's collider each frame, so a press made through one
 * WheelBrake reaches the others at their next Update.
 */
#include "flight/wing/wheel_brake.h"

namespace game {

void WheelBrake::Start() {
  myScript = this;
  Is_BreakPressing = false;
  WheelCollider = GetGameObject().GetComponent<platform::WheelCollider>();
  if (!WheelCollider) Log("WheelBrake on \"" + GetTransform().Path() + "\": no WheelCollider on its object to brake");
}

void WheelBrake::Update() {
  // The zero has to be written too, or the wheel would keep its last torque after the pedal is
  // released.
  if (WheelCollider) WheelCollider->SetBrakeTorque(Is_BreakPressing ? BrakeTorque : 0.0f);
}

void WheelBrake::describe(TypeInfo<WheelBrake>& t) {
  t.Field("BrakeTorque", &WheelBrake::BrakeTorque)
      .Field("Controller", &WheelBrake::Controller)
      .Method("Apply_Break", &WheelBrake::Apply_Break)
      .Method("Remove_Break", &WheelBrake::Remove_Break);
}

}  // namespace game
