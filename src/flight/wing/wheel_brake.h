#pragma once
// WheelBrake: the brake of one wheel of the wing-based aircraft, on the object of its
// WheelCollider. All braked wheels share one pedal, the class-wide `Is_BreakPressing`: each frame
// a wheel brakes with `BrakeTorque` while it is set. Apply_Break and Remove_Break set and clear
// it (the cockpit's brake button, FS_Controls); a braked wheel that starts clears it, so an
// aircraft starts with its brakes off. `Controller` is not read: the brakes follow the cockpit.
#include "flight/wing/input_controller.h"
#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"  // before the wheel, whose header uses it
#include "platform/physics/wheel_collider.h"

namespace game {

using namespace platform;

class WheelBrake : public Component {
 public:
  /// The braked wheel started last, and the pedal every braked wheel follows.
  static inline Ref<WheelBrake> myScript;
  static inline bool Is_BreakPressing = false;

  float BrakeTorque = 10000;  // N·m while braking
  InputController Controller;
  Ref<platform::WheelCollider> WheelCollider;  // of the same object

  void Start() override;
  void Update() override;

  void Apply_Break() { Is_BreakPressing = true; }
  void Remove_Break() { Is_BreakPressing = false; }

  static void describe(TypeInfo<WheelBrake>& t);
};

}  // namespace game
