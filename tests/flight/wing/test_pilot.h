#pragma once
// A test pilot for the wing-based trainer: reads the aircraft's state as a pilot reads the
// instruments and works the controls through device input only — the named stick axes
// "Horizontal" (ailerons), "Vertical" (elevator, forward lowers the nose) and "Yaw" (rudder and
// nose wheel), the throttle keys that move the cockpit lever, and the keys of the cockpit's
// buttons. Gains are per degree or metre of error.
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
  /// Elevator toward a pitch (degrees), damped by the pitch change of the last call, with the
  /// stick's trim following a lasting error (as a pilot trims), within a third of its travel.
  float PitchToward(float pitch) {
    const float p = Pitch();
    const float rate = p - lastPitch_;
    lastPitch_ = p;
    trim_ = Clamp(trim_ + 0.002f * (pitch - p), -0.35f, 0.35f);
    return trim_ + 0.08f * (pitch - p) - 1.5f * rate;
  }
  /// Holds the throttle keys: up (Shift), down (Ctrl) or neither.
  void Throttle(int direction) {
    input_.SetKey("LeftShift", direction > 0);
    input_.SetKey("LeftCtrl", direction < 0);
  }
  /// Works the throttle keys toward a lever position (0 … 1) from where the lever stands.
  void ThrottleToward(float wanted, float lever) { Throttle(wanted > lever + 0.02f ? 1 : wanted < lever - 0.02f ? -1 : 0); }
  /// Holds or lets go of a key.
  void Key(const char* key, bool held) { input_.SetKey(key, held); }

 private:
  DeviceInput& input_;
  const game::Aircraft& aircraft_;
  float lastBank_ = 0, lastPitch_ = 0, trim_ = 0;
};

}  // namespace testing_support
