#pragma once
// TiltInput: turns the phone's tilt into one virtual axis (or one coordinate of the virtual
// pointer). Roll tilt (ForwardAxis) acts only once the aeroplane has passed the level's control
// point and is either higher than 170 m or at least 100 m/s fast; pitch tilt (SidewaysAxis) as
// soon as the control point is passed. Otherwise the axis reads centred, and the pilot input
// keeps the wings (or the nose) level.
//
// The player's tilt options (tilt_settings.h) apply on top of the scene's values: a stored centre
// takes the place of centreAngleOffset, the sensitivity divides fullTiltAngle, and an inverted
// pitch turns the pitch angle round. They are read when the component is enabled and again
// whenever TiltSettings changes them.
#include <cstdint>
#include <memory>
#include <string>

#include "flight/arcade/tilt_settings.h"
#include "flight/arcade/virtual_input.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class TiltInput : public Component {
 public:
  /// Which device rotation is measured.
  enum class AxisOptions {
    ForwardAxis = 0,   // about the axis through the screen, in the device's x–y plane
    SidewaysAxis = 1,  // about the device's x axis, in its z–y plane
  };
  /// Where the value goes.
  enum class MappingType { NamedAxis = 0, MousePositionX = 1, MousePositionY = 2, MousePositionZ = 3 };

  struct AxisMapping {
    MappingType type = MappingType::NamedAxis;
    std::string axisName;  // the axis written (NamedAxis)
    static void describe(TypeInfo<AxisMapping>& t);
  };

  /// Roll tilt waits for the aeroplane to be above this altitude (m) …
  static constexpr float kRollTiltAltitude = 170;
  /// … or at least this fast (m/s).
  static constexpr float kRollTiltSpeed = 100;

  float fullTiltAngle = 25;  // device tilt (degrees) that gives a full axis value
  AxisMapping mapping;
  AxisOptions tiltAroundAxis = AxisOptions::ForwardAxis;
  float centreAngleOffset = 0;  // degrees added to the measured angle
  std::shared_ptr<VirtualAxis> m_SteerAxis;

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  /// The tilt angle (degrees) the current device acceleration gives, after the gates, the
  /// centre and the pitch direction.
  float MeasuredAngle() const;
  /// The full-tilt angle in use (degrees): fullTiltAngle after the player's sensitivity.
  float EffectiveFullTiltAngle() const;
  /// The device's own angle about `axis` (degrees) for an acceleration in device axes.
  static float DeviceAngle(AxisOptions axis, Vec3 acceleration);

  static void describe(TypeInfo<TiltInput>& t);
  static void RegisterEnums();

 private:
  void ReadSettings();

  TiltSettings settings_;
  uint64_t settingsRevision_ = 0;
};

}  // namespace game
