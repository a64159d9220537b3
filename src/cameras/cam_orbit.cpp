/*
 * Each frame measures the angle at the screen's centre between a stored point and the pointer,
 * then adds it to the object's yaw while clearing pitch and roll.
 */
#include "cameras/cam_orbit.h"

#include "platform/input/device_input.h"

namespace game {

void CamOrbit::Update() {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  if (!input) return;
  const Vec2 centre{float(input->ScreenWidth() / 2), float(input->ScreenHeight() / 2)};  // whole pixels
  const Vec2 from = lastFramePos - centre;
  const Vec2 to = input->PointerPosition() - centre;
  float angle = Angle(Vec3{from.x, from.y, 0}, Vec3{to.x, to.y, 0});
  // Angle carries no sign, so the cross product supplies it: (1, 0) to (0, -1) gives -1 and a
  // negative turn.
  if (from.x * to.y - from.y * to.x < 0) angle = -angle;  // z of from × to
  GetTransform().SetEulerAngles({0, GetTransform().EulerAngles().y + angle, 0});
}

void CamOrbit::describe(TypeInfo<CamOrbit>& t) { t.Field("lastFramePos", &CamOrbit::lastFramePos); }

}  // namespace game
