#pragma once
// ThrottleStick: the cockpit's throttle lever, moving with the throttle. Each frame it turns from
// its rest pose about `ThrottleAxis` by the controller's axis (clamped to 0 … 1) ×
// `MaxDeflectionDegrees`; bound to the axis the on-screen lever sets ("ThrottleLever"), it
// follows that lever.
#include "flight/wing/input_controller.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class ThrottleStick : public Component {
 public:
  float MaxDeflectionDegrees = 15;  // at a full throttle
  Vec3 ThrottleAxis{1, 0, 0};       // local; normalised on the first frame
  InputController Controller;
  Quat InitialRotation{1, 0, 0, 0};

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<ThrottleStick>& t);
};

}  // namespace game
