/*
 * Turns input events into DeviceInput state and a simulated lean. The event handlers pass keys,
 * touches and sticks on at once, while the held keys and the left stick also steer the lean, which
 * BeforeFrame advances and writes out as an acceleration. Mouse movement and wheel turns add up
 * between frames and are handed over there too. DeviceInput is looked up in the world on each use
 * and may be absent, so it is checked before it is used.
 */
#include "frontend/desktop_controls.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/math/scalar.h"

namespace frontend {

using namespace platform;

namespace {

constexpr float kStickDeadZone = 0.15f;   // of a gamepad stick's travel
constexpr float kLevelSnapDegrees = 0.01f;  // closer than this to level is level

// One axis of the lean: toward `target` with the lean-in time constant while leaning further,
// with the ease-out one while coming back.
float Ease(float current, float target, float seconds, const TiltOptions& o) {
  // A target on the other side of level also counts as leaning further. The exponential step makes
  // the result independent of the frame rate: from 0 toward 15 degrees with 0.18 s, the lean is
  // about 9.5 after 0.18 s.
  const bool further = std::fabs(target) > std::fabs(current) || target * current < 0;
  const float tau = std::max(further ? o.easeInSeconds : o.easeOutSeconds, 1e-3f);
  const float next = current + (target - current) * (1 - std::exp(-seconds / tau));
  return target == 0 && std::fabs(next) < kLevelSnapDegrees ? 0.0f : next;
}

float DeadZone(float v) {
  const float a = std::fabs(v);
  if (a <= kStickDeadZone) return 0;
  // Rescales the travel beyond the dead zone so the output starts at 0 without a jump: 0.575 gives
  // 0.425 / 0.85 = 0.5.
  return std::copysign(std::min((a - kStickDeadZone) / (1 - kStickDeadZone), 1.0f), v);
}

}  // namespace

void VirtualTilt::Step(float roll, float pitch, float seconds, const TiltOptions& options) {
  if (!(seconds > 0)) return;
  rollDegrees_ = Ease(rollDegrees_, Clamp(roll, -1.0f, 1.0f) * options.leanDegrees, seconds, options);
  pitchDegrees_ = Ease(pitchDegrees_, Clamp(pitch, -1.0f, 1.0f) * options.leanDegrees, seconds, options);
}

Vec3 VirtualTilt::Acceleration() const {
  // Gravity seen from a phone turned clockwise by the roll, then tipped top-away by the pitch.
  const float r = rollDegrees_ * kDegToRad, p = pitchDegrees_ * kDegToRad;
  // The vector has length 1 at any lean; a roll of 15 degrees with no pitch gives about (0.26,
  // −0.97, 0).
  return {std::sin(r) * std::cos(p), -std::cos(r) * std::cos(p), -std::sin(p)};
}

DeviceInput* DesktopControls::Input() const { return world_.Get<DeviceInput>(); }

bool DesktopControls::Held(std::string_view key) const {
  return std::find(held_.begin(), held_.end(), key) != held_.end();
}

void DesktopControls::KeyDown(std::string_view key) {
  if (key.empty() || Held(key)) return;
  if (key == "F1") {
    help_ = !help_;
    return;
  }
  // Recorded even without a DeviceInput, because BeforeFrame reads the lean keys from held_. A
  // repeated key-down was already turned away above.
  held_.emplace_back(key);
  DeviceInput* input = Input();
  if (!input) return;
  if (key == "Escape" || key == "Backspace") input->PressBackKey();
  input->SetKey(key, true);
}

void DesktopControls::KeyUp(std::string_view key) {
  const auto it = std::find(held_.begin(), held_.end(), key);
  if (it == held_.end()) return;
  // The erase destroys the stored string and `key` is still used after it, so a caller must not
  // pass a view into held_; ReleaseAll passes a copy.
  held_.erase(it);
  if (DeviceInput* input = Input()) input->SetKey(key, false);
}

void DesktopControls::MouseButton(int button, bool down, Vec2 pixels) {
  DeviceInput* input = Input();
  if (!input || button < 0 || button > 2) return;
  static constexpr std::string_view kNames[] = {"Mouse0", "Mouse1", "Mouse2"};
  input->SetKey(kNames[button], down);
  // Only the left button goes on to act as a finger, and a repeated state is dropped so that each
  // press makes one touch.
  if (button != 0 || down == mouseDown_) return;
  mouseDown_ = down;
  input->SetPointer(pixels, down);
  if (down) input->PressTouch(kMouseFinger, pixels);
  else input->ReleaseTouch(kMouseFinger, pixels);
}

void DesktopControls::MouseMove(Vec2 pixels, Vec2 deltaPixels) {
  mouseDelta_ += deltaPixels;
  DeviceInput* input = Input();
  if (!input || !fingers_.empty()) return;  // real fingers drive the pointer while they are down
  input->SetPointer(pixels, mouseDown_);
  if (mouseDown_) input->MoveTouch(kMouseFinger, pixels);
}

void DesktopControls::MouseWheel(float notches) { wheel_ += notches; }

int DesktopControls::FingerId(int64_t finger, bool create) {
  if (const auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
  if (!create) return -1;
  // Ids rise in the order the fingers land, so the lowest one in the map belongs to the finger
  // that has been down longest.
  const int id = nextFinger_++;
  fingers_.emplace(finger, id);
  return id;
}

void DesktopControls::TouchDown(int64_t finger, Vec2 pixels) {
  DeviceInput* input = Input();
  if (!input) return;
  const bool first = fingers_.empty() && !mouseDown_;
  const int id = FingerId(finger, true);
  input->PressTouch(id, pixels);
  if (first) input->SetPointer(pixels, true);
}

void DesktopControls::TouchMove(int64_t finger, Vec2 pixels) {
  DeviceInput* input = Input();
  const int id = FingerId(finger, false);
  if (!input || id < 0) return;
  input->MoveTouch(id, pixels);
  // The longest-held finger drives the pointer. If fingers 1 and 2 are down and 1 lifts, 2 takes
  // over at its next move.
  if (id == std::min_element(fingers_.begin(), fingers_.end(), [](auto& a, auto& b) { return a.second < b.second; })->second)
    input->SetPointer(pixels, true);
}

void DesktopControls::TouchUp(int64_t finger, Vec2 pixels) {
  DeviceInput* input = Input();
  const int id = FingerId(finger, false);
  if (!input || id < 0) return;
  input->ReleaseTouch(id, pixels);
  fingers_.erase(finger);
  // The pointer stays down until the last finger lifts, and longer if the mouse button holds it.
  // Only then can the ids restart at 1 without clashing.
  if (fingers_.empty()) {
    if (!mouseDown_) input->SetPointer(pixels, false);
    nextFinger_ = 1;
  }
}

void DesktopControls::PadButton(std::string_view button, bool down) {
  DeviceInput* input = Input();
  if (!input) return;
  if (down && (button == "Pad B" || button == "Pad Back")) input->PressBackKey();
  input->SetKey(button, down);
}

void DesktopControls::PadStick(std::string_view stick, float value) {
  if (stick == "Pad LeftX") padRoll_ = DeadZone(value);
  if (stick == "Pad LeftY") padPitch_ = DeadZone(value);
  if (stick == "Pad TriggerLeft") padTriggerLeft_ = Clamp01(value);
  if (stick == "Pad TriggerRight") padTriggerRight_ = Clamp01(value);
  DeviceInput* input = Input();
  if (!input) return;
  // DeviceInput gets the raw value; the dead zone applies only to the lean. The combined axis is
  // right minus left, so two fully pulled triggers give 0.
  input->SetStick(stick, value);
  if (stick == "Pad TriggerLeft" || stick == "Pad TriggerRight") input->SetStick("Pad Triggers", padTriggerRight_ - padTriggerLeft_);
}

void DesktopControls::ReleaseAll() {
  while (!held_.empty()) KeyUp(std::string(held_.back()));
  DeviceInput* input = Input();
  if (mouseDown_ && input) {
    input->SetPointer(input->PointerPosition(), false);
    input->CancelTouch(kMouseFinger);
  }
  mouseDown_ = false;
  if (input)
    for (const auto& [finger, id] : fingers_) input->CancelTouch(id);
  fingers_.clear();
  nextFinger_ = 1;
  for (const char* stick : {"Pad LeftX", "Pad LeftY", "Pad TriggerLeft", "Pad TriggerRight"}) PadStick(stick, 0);
}

void DesktopControls::BeforeFrame(float realSeconds) {
  const auto key = [&](std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
      if (Held(k)) return 1.0f;
    return 0.0f;
  };
  // Two keys for the same direction count once and opposite keys cancel. A key plus the stick can
  // reach 2, which Step clamps to 1.
  const float roll = key({"Right", "D"}) - key({"Left", "A"}) + padRoll_;
  const float pitch = key({"Up", "W"}) - key({"Down", "S"}) + padPitch_;
  tilt_.Step(roll, pitch, realSeconds, options_);

  DeviceInput* input = Input();
  if (!input) return;
  input->SetAcceleration(tilt_.Acceleration());
  input->SetStick("Mouse DeltaX", mouseDelta_.x);
  input->SetStick("Mouse DeltaY", mouseDelta_.y);
  input->SetStick("Mouse ScrollWheel", wheel_);
  // Cleared only after being handed over, so movement is neither counted twice nor lost while
  // there is no DeviceInput.
  mouseDelta_ = {0, 0};
  wheel_ = 0;
}

}  // namespace frontend
