#pragma once
// AeroplaneUserControl4Axis: the pilot input of the player's aeroplane. Each physics step while
// enabled it reads the virtual axes (roll "Mouse X", pitch "Mouse Y", yaw "Horizontal", throttle
// rate "Vertical") and the air-brake button "Fire1", turns the roll and pitch axes from requested
// attitudes into control inputs, flies the aeroplane one step and keeps it between the height
// limits. The level flow enables it when the mission starts and disables it when the aeroplane
// must not be flown.
#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/virtual_input.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AeroplaneUserControl4Axis : public Component {
 public:
  static constexpr const char* kRollAxis = "Mouse X";
  static constexpr const char* kPitchAxis = "Mouse Y";
  static constexpr const char* kYawAxis = "Horizontal";
  static constexpr const char* kThrottleAxis = "Vertical";
  static constexpr const char* kAirBrakesButton = "Fire1";
  /// World heights (m) the aeroplane's pivot is kept between.
  static constexpr float kMinHeight = 1;
  static constexpr float kMaxHeight = 4250;

  float maxRollAngle = 80;   // bank (degrees) requested by a roll axis value of 1
  float maxPitchAngle = 80;  // pitch (degrees) requested by a pitch axis value of 1

  Ref<AeroplaneController> m_Aeroplane;
  float m_Throttle = 0;     // last throttle axis value read
  bool m_AirBrakes = false; // last air-brake button state read
  float m_Yaw = 0;          // last yaw axis value read
  Vec3 v{0, 0, 0};          // the aeroplane position being limited

  void Awake() override;
  void FixedUpdate() override;

  static void describe(TypeInfo<AeroplaneUserControl4Axis>& t);

 private:
  VirtualAxisRef roll_{kRollAxis}, pitch_{kPitchAxis}, yaw_{kYawAxis}, throttle_{kThrottleAxis};
  VirtualButtonRef airBrakes_{kAirBrakesButton};
  static constexpr int kUnresolved = -2;
  int airBrakesKey_ = kUnresolved;  // the device's index of kAirBrakesButton (−1: not configured)
};

}  // namespace game
