#pragma once
// WheelGroundCheck: on the aeroplane near its wheels. Each frame a ray straight down tells whether
// the wheels stand on a runway or a ship deck (within 2 m) and which one (GroundName: "Runway1",
// "Ship2" …), for the landing checks; the aeroplane's own colliders do not count. When the ray
// finds nothing below, the last state stays.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/raycast_hit.h"

namespace game {

using namespace platform;

class WheelGroundCheck : public Component {
 public:
  static inline Ref<WheelGroundCheck> myScript;
  /// A hit at most this far below (m) is ground the wheels stand on.
  static constexpr float kGroundDistance = 2;
  /// A control point this close below (m) is logged.
  static constexpr float kControlPointDistance = 1;

  bool Is_OnGround = false;
  std::string GroundName;  // keeps its last value when the wheels leave a runway

  void Awake() override { myScript = this; }
  void Update() override;

  static void describe(TypeInfo<WheelGroundCheck>& t);

 private:
  std::vector<RaycastHit> hits_;  // kept from frame to frame, so the ray allocates nothing
};

}  // namespace game
