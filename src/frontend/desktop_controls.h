#pragma once
// DesktopControls: a desktop's keyboard, mouse and gamepad made into what a phone reports, so the
// game's phone code runs unchanged.
//
//   Arrow keys / WASD, a gamepad's left stick  tilt a virtual phone: it leans while they are held
//                                              and eases back to level when they are let go
//   every key, mouse button and pad control    the named axes and buttons of content/input.json
//                                              (Shift / Ctrl, Page Up / Down, the triggers: the
//                                              "Throttle" axis; Space: the "Brakes" button)
//   Escape, Backspace, the pad's B / Back      the back key
//   the mouse's left button                    one finger (touches) and the pointer
//   touches                                    touches (the first one also the pointer)
//   F1                                         the key help (drawn by the front end)
//
// The virtual phone is held in landscape, upright: level, it reads (0, −1, 0) in device axes
// (x across the screen, y up it, z out of it, in g). Rolling right turns it clockwise as seen by
// the player; pitching forward (Up, W, the stick pushed away) tips its top away from the player.
// The game's tilt code measures roll as atan2(x, −y) and pitch as atan2(z, −y).
//
// The player's tilt options (recentre, sensitivity, invert pitch) belong to the game's tilt input
// and its stored settings; on a desktop F2 … F5 reach them as named buttons of content/input.json.
//
// Pure logic on key names (input_config.h): the SDL front end translates its events into these
// calls, and tests drive them directly.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/types.h"

namespace platform {
class DeviceInput;
class World;
}  // namespace platform

namespace frontend {

struct TiltOptions {
  static constexpr float kDefaultLeanDegrees = 15;
  float leanDegrees = kDefaultLeanDegrees;  // lean of a held key or a stick pushed all the way
  float easeInSeconds = 0.18f; // time constant of leaning toward what is held
  float easeOutSeconds = 0.3f; // time constant of easing back to level
};

/// The virtual phone's lean.
class VirtualTilt {
 public:
  /// Leans toward `roll` and `pitch` (−1 … 1 each: right and forward positive) for `seconds`.
  void Step(float roll, float pitch, float seconds, const TiltOptions& options);
  float RollDegrees() const { return rollDegrees_; }
  /// Positive: the top tipped away from the player.
  float PitchDegrees() const { return pitchDegrees_; }
  /// What the accelerometer reads, in g, device axes.
  platform::Vec3 Acceleration() const;

 private:
  float rollDegrees_ = 0, pitchDegrees_ = 0;
};

class DesktopControls {
 public:
  /// The id of the touch that the mouse's left button makes; real touches count from 1.
  static constexpr int kMouseFinger = 0;

  explicit DesktopControls(platform::World& world) : world_(world) {}

  // ---- events, with key and stick names of input_config.h ----
  void KeyDown(std::string_view key);
  void KeyUp(std::string_view key);
  /// Mouse buttons 0 (left), 1 (right), 2 (middle); `pixels`: origin bottom left.
  void MouseButton(int button, bool down, platform::Vec2 pixels);
  void MouseMove(platform::Vec2 pixels, platform::Vec2 deltaPixels);
  void MouseWheel(float notches);
  /// Touches by the device's finger id; positions in pixels, origin bottom left.
  void TouchDown(int64_t finger, platform::Vec2 pixels);
  void TouchMove(int64_t finger, platform::Vec2 pixels);
  void TouchUp(int64_t finger, platform::Vec2 pixels);
  /// A gamepad button ("Pad A" …) or stick ("Pad LeftX" …, −1 … 1; Y up positive; triggers 0 … 1).
  void PadButton(std::string_view button, bool down);
  void PadStick(std::string_view stick, float value);
  /// The window lost the keyboard: everything held is let go.
  void ReleaseAll();

  /// Before each frame: leans the phone by `realSeconds` and writes the accelerometer and this
  /// frame's mouse movement into DeviceInput.
  void BeforeFrame(float realSeconds);

  TiltOptions& Options() { return options_; }
  const TiltOptions& Options() const { return options_; }
  const VirtualTilt& Tilt() const { return tilt_; }
  bool HelpShown() const { return help_; }
  void SetHelpShown(bool shown) { help_ = shown; }

 private:
  platform::DeviceInput* Input() const;
  bool Held(std::string_view key) const;
  int FingerId(int64_t finger, bool create);

  platform::World& world_;
  TiltOptions options_;
  VirtualTilt tilt_;
  std::vector<std::string> held_;        // keys down now
  float padRoll_ = 0, padPitch_ = 0;     // left stick
  float padTriggerLeft_ = 0, padTriggerRight_ = 0;
  platform::Vec2 mouseDelta_{0, 0};
  float wheel_ = 0;
  bool mouseDown_ = false;
  std::unordered_map<int64_t, int> fingers_;  // device finger → touch id
  int nextFinger_ = 1;
  bool help_ = false;
};

}  // namespace frontend
