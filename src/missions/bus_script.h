#pragma once
// BusScript: one passenger bus of the intro. While `canRotate` is set its four wheels turn a fixed
// step every frame (the bus drives at one speed in the intro); its two doors swing open and shut
// when asked.
#include <vector>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

class BusScript : public Component {
 public:
  /// Degrees each wheel turns about its own right axis per frame while rolling.
  static constexpr float kWheelStepDegrees = -5;
  /// Seconds a door takes to swing.
  static constexpr float kDoorSeconds = 5;

  bool canRotate = false;
  std::vector<Ref<GameObject>> Doors;   // [0] swings to −90° about +y, [1] to +90°
  std::vector<Ref<GameObject>> Wheels;  // four

  void Update() override;
  /// Swings the doors open: Doors[0] to world y −90°, Doors[1] to world y 90°.
  void OpenDoors();
  /// Swings them shut: Doors[0] to world y 0°, Doors[1] to local y 0°.
  void CloseDoors();

  static void describe(TypeInfo<BusScript>& t);
};

}  // namespace game
