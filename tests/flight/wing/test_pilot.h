#pragma once
// A test pilot for the wing-based trainer: reads the aircraft's state as a pilot reads the
// instruments and works the controls through device input only — the named stick axes
// "Horizontal" (ailerons), "Vertical" (elevator, forward lowers the nose) and "Yaw" (rudder), and
// the throttle keys that move the cockpit lever. Gains are per degree or metre of error.
#include <cmath>

#include "platform/input/device_input.h"
#include "wing_fixture.h"

namespace testing_support {

class TestPilot {
 public:
  TestPilot(DeviceInput& input, const game::Aircraft& aircraft) : input_(input), aircraft_(aircraft) {}

  float Pitch() const { return PitchDegrees(aircraft_); }
  float Bank() const { return BankDegrees(aircraft_); }
  float Speed() const { return glm::length(aircraft_.Body()->Velocity()); }
  float ClimbRate() const { return aircraft_.Body()->Velocity().y; }
  Vec3 Position() const { return aircraft_.GetTransform().Position(); }

  /// Stick: roll right, pull back and yaw right positive (−1 … 1).
  void Stick(float roll, float pull, float yaw = 0) {
    input_.SetAxis("Horizontal", Clamp(roll, -1.0f, 1.0f));
    input_.SetAxis("Vertical", Clamp(-pull, -1.0f, 1.0f));
    input_.SetAxis("Yaw", Clamp(yaw, -1.0f, 1.0f));
  }
  /// Ailerons toward a bank (degrees), damped by the roll of the last call.
  float RollToward(float bank) {
    const float b = Bank();
    const float rate = b - lastBank_;
    lastBank_ = b;
    return 0.05f * (bank - b) - 0.8f * rate;
  }
  /// Elevator toward a pitch (degrees), damped by the pitch change of the last call.
  float PitchToward(float pitch) {
    const float p = Pitch();
    const float rate = p - lastPitch_;
    lastPitch_ = p;
    return 0.08f * (pitch - p) - 1.5f * rate;
  }
  /// Holds the throttle keys: up (Shift), down (Ctrl) or neither.
  void Throttle(int direction) {
    input_.SetKey("LeftShift", direction > 0);
    input_.SetKey("LeftCtrl", direction < 0);
  }

 private:
  DeviceInput& input_;
  const game::Aircraft& aircraft_;
  float lastBank_ = 0, lastPitch_ = 0;
};

}  // namespace testing_support
