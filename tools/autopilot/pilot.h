#pragma once
// A pilot for tests and the autopilot: flies the player's aeroplane the way a player
// does, by tilting the phone (DeviceInput's accelerometer) and moving the throttle lever with a
// finger. It reads the aeroplane's state to decide, and never sets it.
//
// Steering: the bank asked of the roll tilt grows with the heading error to the target and eases
// off with the turn already under way (at most kMaxBank); the nose is raised or lowered toward
// the climb angle that points at the target (at most kMaxPitch), but not up while the aeroplane is
// too low and slow for the roll tilt to stay unlocked. The tilt angles follow from the gameplay screen's tilt inputs (a full axis at
// kFullTilt degrees) and the pilot input's attitude requests (kMaxAttitude degrees for a full axis).
#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>

#include "flight/arcade/aeroplane_controller.h"
#include "flight/arcade/aeroplane_user_control_4axis.h"
#include "flight/arcade/tilt_input.h"
#include "platform/math/scalar.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/scrollbar.h"
#include "autopilot/finger.h"

namespace autopilot {

class Pilot {
 public:
  static constexpr float kFullTilt = 25;      // degrees of phone tilt for a full axis (TiltInput)
  static constexpr float kMaxAttitude = 80;   // degrees of bank or pitch a full axis asks for
  static constexpr float kMaxBank = 35;       // degrees
  static constexpr float kMaxPitch = 12;      // degrees, nose up or down
  static constexpr float kBankPerDegree = 6.0f;    // degrees of bank per degree of heading error
  static constexpr float kBankPerTurnRate = 5.0f;  // degrees of bank less per degree/s of turn
  static constexpr float kLookAhead = 350;       // metres, for SteerThrough
  static constexpr float kGateMargin = 3;        // m/s and metres kept above the roll tilt's gate

  Pilot(Finger& finger, platform::DeviceInput& input, std::string leverPath = "Hud/ThrottleLever")
      : finger_(finger), input_(input), leverPath_(std::move(leverPath)) {}

  /// Holds the phone tilted by `rollDegrees` (right down positive) and `pitchDegrees` (top away
  /// from the player positive: nose down).
  void Tilt(float rollDegrees, float pitchDegrees) {
    const float r = rollDegrees * platform::kDegToRad, p = pitchDegrees * platform::kDegToRad;
    input_.SetAcceleration({std::sin(r), -std::cos(r) * std::cos(p), std::sin(p)});
  }

  /// Moves the lever to `value` (0 … 1): the finger presses on the handle, drags, lifts (3 frames).
  void SetLever(float value) {
    const platform::UiRect track = finger_.ScreenRect(leverPath_ + "/Track");
    const platform::UiRect handle = finger_.ScreenRect(leverPath_ + "/Track/Handle");
    const platform::GameObject* lever = finger_.Object(leverPath_);
    const auto* bar = lever ? lever->GetComponent<platform::Scrollbar>() : nullptr;
    if (!bar || track.Size().y <= 0) return;
    const float size = bar->Size();
    const float y = track.min.y + (size / 2 + value * (1 - size)) * track.Size().y;
    finger_.Press(handle.Center());
    finger_.MoveTo({handle.Center().x, y});
    finger_.Lift();
    lever_ = value;
  }

  /// The lever's last value set (−1 before the first).
  float Lever() const { return lever_; }

  /// Keeps the speed near `metresPerSecond` with the lever: full up below it, holding within
  /// `band` of it, down above it. Moves the lever only when that choice changes. An engine that
  /// runs up with the lever down (a damaged one) is held back with the air brakes instead.
  void HoldSpeed(const game::AeroplaneController& plane, float metresPerSecond, float band = 3) {
    const float v = plane.ForwardSpeed();
    const float want = v < metresPerSecond - band ? 1.0f : v > metresPerSecond + band ? 0.0f : kHoldLever;
    if (want != lever_) SetLever(want);
    AirBrakes(EngineRunsUp(plane) && v > metresPerSecond + band);
  }

  /// Whether the engine runs up although the lever is down: the lever has no hold on it.
  bool EngineRunsUp(const game::AeroplaneController& plane) const { return lever_ == 0 && plane.ThrottleInput() > 0; }

  /// Holds or lets go the input configuration's air-brake button (a keyboard's B, a pad's X).
  void AirBrakes(bool held) {
    if (held == airBrakes_) return;
    input_.SetButton(kAirBrakesButton, held);
    airBrakes_ = held;
  }
  bool AirBrakesHeld() const { return airBrakes_; }

  /// Tilts toward `target` (world metres): bank for the heading error of the track (the way the
  /// aeroplane moves), less some for the turn already under way so that it does not swing past;
  /// pitch for the climb angle to the target.
  void SteerTo(const game::AeroplaneController& plane, platform::Vec3 target) {
    const platform::Transform& t = plane.GetTransform();
    const auto* body = plane.GetGameObject().GetComponent<platform::Rigidbody>();
    const platform::Vec3 velocity = body ? body->Velocity() : platform::Vec3{0};
    const platform::Vec3 track = std::hypot(velocity.x, velocity.z) > 10 ? velocity : t.Forward();
    const platform::Vec3 d = target - t.Position();
    const float flat = std::hypot(d.x, d.z);
    const float headingError = platform::DeltaAngle(Heading(track), std::atan2(d.x, d.z) * platform::kRadToDeg);
    const float turnRate = body ? body->AngularVelocity().y * platform::kRadToDeg : 0;  // degrees/s, right +
    const float bank = std::clamp(headingError * kBankPerDegree - turnRate * kBankPerTurnRate, -kMaxBank, kMaxBank);
    const float climb = std::atan2(d.y, std::max(flat, 1.0f)) * platform::kRadToDeg;
    float noseUp = std::clamp(climb * 1.5f, -kMaxPitch, kMaxPitch);
    // Low down, roll tilt needs 100 m/s (TiltInput): no climbing that would cost that speed.
    if (!noseUpLowAndSlow && plane.Altitude() < game::TiltInput::kRollTiltAltitude + kGateMargin &&
        plane.ForwardSpeed() < game::TiltInput::kRollTiltSpeed + kGateMargin)
      noseUp = std::min(noseUp, 0.0f);
    Tilt(bank / kMaxAttitude * kFullTilt, -noseUp / kMaxAttitude * kFullTilt);
  }

  /// Tilts to fly through `target` along the flat direction `along` (a ring's axis): it steers
  /// for a point on that line kLookAhead metres ahead of the aeroplane, so that it settles onto
  /// the line before the target instead of swinging across it.
  void SteerThrough(const game::AeroplaneController& plane, platform::Vec3 target, platform::Vec3 along) {
    along.y = 0;
    along = glm::normalize(along);
    const platform::Vec3 p = plane.GetTransform().Position();
    const float toGo = glm::dot(target - p, along);  // metres left along the line
    SteerTo(plane, toGo > kLookAhead ? target - along * (toGo - kLookAhead) : target);
  }

  /// Whether the nose may rise low down and slow (on a landing's glide and flare), where a climb
  /// would otherwise wait for the roll tilt's speed.
  bool noseUpLowAndSlow = false;

  static float Heading(platform::Vec3 forward) { return std::atan2(forward.x, forward.z) * platform::kRadToDeg; }

 private:
  static constexpr float kHoldLever = 0.1f;  // the lever's value that holds the throttle
  static constexpr const char* kAirBrakesButton = game::AeroplaneUserControl4Axis::kAirBrakesButton;

  Finger& finger_;
  platform::DeviceInput& input_;
  std::string leverPath_;
  float lever_ = -1;  // last value set, −1 before the first
  bool airBrakes_ = false;
};

}  // namespace autopilot
