/*
 * Turns the device's acceleration into an angle about one device axis and writes it out, scaled so
 * that full tilt is −1 or 1, to a virtual axis or as pixels to the virtual pointer. OnEnable loads
 * the options and registers the axis; Update reloads the options if their revision has moved, then
 * measures and maps the angle; OnDisable unregisters the axis.
 */
#include "flight/arcade/tilt_input.h"

#include <cmath>

#include "flight/arcade/aeroplane_controller.h"
#include "missions/control_point.h"
#include "platform/input/device_input.h"

namespace game {

namespace {

// The player's aeroplane is high or fast enough for roll tilt.
bool RollTiltAllowed() {
  const AeroplaneController* plane = AeroplaneController::myScript.Get();
  if (!plane) return false;
  // The altitude must be above its limit, while a speed of exactly 100 m/s is enough.
  return plane->Altitude() > TiltInput::kRollTiltAltitude || plane->ForwardSpeed() >= TiltInput::kRollTiltSpeed;
}

}  // namespace

void TiltInput::ReadSettings() {
  settings_ = TiltSettings::Load(GetWorld());
  // Remembered with the options so that Update can tell by one comparison whether they are out of
  // date.
  settingsRevision_ = TiltSettings::Revision();
}

void TiltInput::OnEnable() {
  ReadSettings();
  if (mapping.type != MappingType::NamedAxis) return;
  if (mapping.axisName.empty())
    Log("TiltInput on \"" + GetTransform().Path() + "\": mapping.axisName is empty; name the axis it writes");
  m_SteerAxis = std::make_shared<VirtualAxis>(mapping.axisName);
  VirtualInput::RegisterVirtualAxis(m_SteerAxis);
}

void TiltInput::OnDisable() {
  if (mapping.type == MappingType::NamedAxis && m_SteerAxis) m_SteerAxis->Remove();
}

float TiltInput::DeviceAngle(AxisOptions axis, Vec3 a) {
  // Acceleration (0, −1, 0) gives 0° for both axes, and (1, −1, 0) gives 45° for ForwardAxis.
  // atan2 keeps the signs of both parts, so the result spans −180 … 180.
  return (axis == AxisOptions::ForwardAxis ? std::atan2(a.x, -a.y) : std::atan2(a.z, -a.y)) * kRadToDeg;
}

float TiltInput::MeasuredAngle() const {
  const DeviceInput* input = GetWorld().Get<DeviceInput>();
  const Vec3 a = input ? input->Acceleration() : Vec3{0, 0, 0};
  // Leaving here skips both the stored centre and the offset, so a blocked input reads exactly
  // level whatever they hold.
  if (a == Vec3{0, 0, 0} || !ControlPoint::EnableControls) return 0;  // no accelerometer, or locked
  if (tiltAroundAxis == AxisOptions::ForwardAxis && !RollTiltAllowed()) return 0;
  const bool pitch = tiltAroundAxis == AxisOptions::SidewaysAxis;
  // For a centre of 170° and a device angle of −170° the difference comes out as 20°, not −340°.
  // Without a centre the scene's offset is added: 10° with an offset of −5 gives 5°.
  const float device = DeviceAngle(tiltAroundAxis, a);
  // The player's centre, when set, is where level is; the angle is taken the short way round it.
  const float angle = settings_.hasCentre
                          ? DeltaAngle(pitch ? settings_.centrePitchDegrees : settings_.centreRollDegrees, device)
                          : device + centreAngleOffset;
  return pitch && settings_.invertPitch ? -angle : angle;
}

float TiltInput::EffectiveFullTiltAngle() const {
  // At 200 % a fullTiltAngle of 25 becomes 12.5. Load holds the percentage to at least 50, so the
  // divisor cannot be zero.
  return fullTiltAngle * float(TiltSettings::kDefaultSensitivity) / float(settings_.sensitivityPercent);
}

void TiltInput::Update() {
  if (settingsRevision_ != TiltSettings::Revision()) ReadSettings();
  const float full = EffectiveFullTiltAngle();
  // With full at 25 and an angle of 12.5, InverseLerp gives 0.75 and the value is 0.5; an angle of
  // 0 gives 0.
  const float value = InverseLerp(-full, full, MeasuredAngle()) * 2 - 1;
  switch (mapping.type) {
    case MappingType::NamedAxis:
      // The axis exists only if OnEnable ran with a NamedAxis mapping.
      if (m_SteerAxis) m_SteerAxis->Update(value);
      return;
    case MappingType::MousePositionX:
    case MappingType::MousePositionY:
    case MappingType::MousePositionZ: {
      const DeviceInput* input = GetWorld().Get<DeviceInput>();
      // Level tilt is pixel 0, not the middle of the screen: on a width of 1000, 0.5 gives 500 and
      // −0.5 gives −500. Without a DeviceInput the result is 0.
      const float pixels = value * float(input ? input->ScreenWidth() : 0);  // the width for all three
      if (mapping.type == MappingType::MousePositionX) VirtualInput::SetVirtualMousePositionX(pixels);
      else if (mapping.type == MappingType::MousePositionY) VirtualInput::SetVirtualMousePositionY(pixels);
      else VirtualInput::SetVirtualMousePositionZ(pixels);
      return;
    }
  }
}

void TiltInput::AxisMapping::describe(TypeInfo<AxisMapping>& t) {
  t.Field("type", &AxisMapping::type).Field("axisName", &AxisMapping::axisName);
}

void TiltInput::describe(TypeInfo<TiltInput>& t) {
  t.Field("fullTiltAngle", &TiltInput::fullTiltAngle)
      .Field("mapping", &TiltInput::mapping)
      .Field("tiltAroundAxis", &TiltInput::tiltAroundAxis)
      .Field("centreAngleOffset", &TiltInput::centreAngleOffset);
}

void TiltInput::RegisterEnums() {
  RegisterEnum<AxisOptions>({{"ForwardAxis", AxisOptions::ForwardAxis}, {"SidewaysAxis", AxisOptions::SidewaysAxis}});
  RegisterEnum<MappingType>({{"NamedAxis", MappingType::NamedAxis},
                             {"MousePositionX", MappingType::MousePositionX},
                             {"MousePositionY", MappingType::MousePositionY},
                             {"MousePositionZ", MappingType::MousePositionZ}});
}

}  // namespace game
