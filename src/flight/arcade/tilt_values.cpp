/*
 * Writes the x and y acceleration to two optional labels each frame; without a DeviceInput both
 * are taken as 0.
 */
#include "flight/arcade/tilt_values.h"

#include "flight/arcade/float_text.h"
#include "platform/input/device_input.h"

namespace game {

void TiltValues::Awake() { myScript = this; }

void TiltValues::Update() {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  const Vec3 a = input ? input->Acceleration() : Vec3{0, 0, 0};
  if (Value_X) Value_X->SetText("Accel X : " + FloatText(a.x));
  // The shown y is shifted: −0.5 reads "0", and a missing device reads "0.5".
  if (Value_Y) Value_Y->SetText("Accel Y : " + FloatText(a.y + 0.5f));
}

void TiltValues::describe(TypeInfo<TiltValues>& t) {
  t.Field("Value_X", &TiltValues::Value_X).Field("Value_Y", &TiltValues::Value_Y);
}

}  // namespace game
