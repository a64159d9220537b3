/*
 * Carries one static on/off switch to the brake torque of this object's wheel. The two methods
 * only flip the switch; the wheel feels it at its next Update.
 */
#include "flight/arcade/wheel_break_new.h"

namespace game {

void WheelBreakNew::Awake() { myScript = this; }

void WheelBreakNew::Start() {
  // The switch is shared, so a wheel starting later also releases the brakes already held.
  Is_BreakPressing = false;
  wheel = GetGameObject().GetComponent<WheelCollider>();
  if (!wheel) Log("WheelBreakNew on \"" + GetTransform().Path() + "\": no WheelCollider on this object to brake");
}

void WheelBreakNew::Update() {
  if (wheel) wheel->SetBrakeTorque(Is_BreakPressing ? BrakeTorque : 0);
}

void WheelBreakNew::Apply_Break() { Is_BreakPressing = true; }

void WheelBreakNew::Remove_Break() { Is_BreakPressing = false; }

void WheelBreakNew::describe(TypeInfo<WheelBreakNew>& t) {
  t.Field("BrakeTorque", &WheelBreakNew::BrakeTorque)
      .Method("Apply_Break", &WheelBreakNew::Apply_Break)
      .Method("Remove_Break", &WheelBreakNew::Remove_Break);
}

}  // namespace game
