#pragma once
// Device input: what the phone (or the desktop front end pretending to be one) reports each
// frame. The front end writes it before the frame; tests set it directly. Game code reads it.
//
// Frame stage: Input (first in the frame, before pending Starts). There the one-frame states are
// settled: the back key, pointer press and release, button presses and releases, touch phases
// from the fed touch events, and axes driven by keys move by the real frame time.
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/core/service.h"
#include "platform/input/input_config.h"
#include "platform/math/types.h"

namespace platform {

class Log;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0, 0};  // screen pixels, origin bottom left
};

class DeviceInput : public Service {
 public:
  // ---- read by the game ----
  const std::vector<Touch>& Touches() const { return touches_; }
  Vec2 PointerPosition() const { return pointer_; }
  /// The primary pointer button (mouse button or first finger) is held.
  bool PointerHeld() const { return pointerHeld_; }
  /// The pointer button went down (or up) since the last frame; both for a click between frames.
  bool PointerPressed() const { return pointerPressed_; }
  bool PointerReleased() const { return pointerReleased_; }
  /// Device acceleration in device axes: x across the screen, y up it, z out of it; zero when
  /// the device has no accelerometer.
  Vec3 Acceleration() const { return acceleration_; }
  /// The back key went down this frame.
  bool BackKeyDown() const { return backDown_; }
  /// The device is a phone held in the hands (its front end says so). Controls that a phone
  /// steers straight from the accelerometer (the wing-based aircraft's) read it only then; the
  /// desktop and headless runs are not handheld, although the desktop feeds a virtual
  /// accelerometer, and read named axes instead.
  bool IsHandheld() const { return handheld_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  /// A named axis of the input configuration; an unknown name logs one line (once) and reads 0.
  float Axis(std::string_view name) const;
  /// A named button is held / went down / went up, as of this frame's Input stage; unknown names
  /// as above.
  bool Button(std::string_view name) const;
  bool ButtonDown(std::string_view name) const;
  bool ButtonUp(std::string_view name) const;
  /// Index of a named axis or button, to read without a name lookup each frame; −1 when unknown.
  int FindAxis(std::string_view name) const;
  int FindButton(std::string_view name) const;
  float Axis(int index) const;
  bool Button(int index) const;
  bool ButtonDown(int index) const;
  const InputConfig& Config() const { return config_; }

  // ---- written by the front end or tests (before a frame) ----
  void SetTouches(std::vector<Touch> touches) {
    touches_ = std::move(touches);
    fedTouches_ = false;
    fingers_.clear();
  }
  /// Touch events, for a front end that reports them one by one: phases (Began, Moved,
  /// Stationary, Ended, Canceled) are worked out in the Input stage, and a touch that began and
  /// ended between two frames is seen Began on one frame and Ended on the next.
  void PressTouch(int id, Vec2 position);
  void MoveTouch(int id, Vec2 position);
  void ReleaseTouch(int id, Vec2 position);
  void CancelTouch(int id);
  void SetPointer(Vec2 position, bool held) {
    pointer_ = position;
    if (held && !pointerHeld_) pointerPressPending_ = true;
    if (!held && pointerHeld_) pointerReleasePending_ = true;
    pointerHeld_ = held;
  }
  void SetAcceleration(Vec3 a) { acceleration_ = a; }
  void SetHandheld(bool handheld) { handheld_ = handheld; }
  /// Presses the back key: BackKeyDown() is true for the next frame only.
  void PressBackKey() { backPending_ = true; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  /// Replaces the named axes and buttons (see input_config.h); every axis starts at its default.
  void Configure(InputConfig config);
  /// Sets an axis's base value (its rest value until set), clamped to its range.
  void SetAxis(std::string_view name, float value);
  /// Holds or releases a named button directly (on-screen buttons, tests).
  void SetButton(std::string_view name, bool held);
  /// A device key (see input_config.h for the names) is held or released; drives the axes and
  /// buttons that list it. Keys no configuration lists are ignored.
  void SetKey(std::string_view key, bool held);
  /// A device stick or wheel value; drives the axes that list it.
  void SetStick(std::string_view stick, float value);

  void OnStage(FrameStage stage, World& world) override;

 private:
  struct AxisState {
    float base = 0;      // default, or what SetAxis gave
    float keyValue = 0;  // −1 … 1, moved by keys
    std::vector<int> positiveKeys, negativeKeys, sticks;
  };
  struct ButtonState {
    bool direct = false;  // SetButton
    bool held = false;    // direct or a key, as of the last Input stage
    bool down = false, up = false;
    bool pressPending = false, releasePending = false;
    std::vector<int> keys;
  };
  struct Finger {
    int id = 0;
    Vec2 position{0, 0};
    bool began = false, moved = false, lifted = false, canceled = false, reported = false;
  };
  int KeyIndex(const std::string& key);
  int StickIndex(const std::string& stick);
  bool KeyHeld(const ButtonState& b) const;
  void Unknown(std::string_view what, std::string_view name) const;
  Finger* FindFinger(int id);
  void UpdateTouches();
  void UpdateNamedInput(float realSeconds);

  std::vector<Touch> touches_;
  Vec2 pointer_{0, 0};
  bool pointerHeld_ = false;
  bool pointerPressPending_ = false, pointerReleasePending_ = false;
  bool pointerPressed_ = false, pointerReleased_ = false;
  Vec3 acceleration_{0, 0, 0};
  bool handheld_ = false;
  bool backPending_ = false;
  bool backDown_ = false;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;

  bool fedTouches_ = false;
  std::vector<Finger> fingers_;

  InputConfig config_;
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using NameMap = std::unordered_map<std::string, int, NameHash, std::equal_to<>>;
  NameMap axisIndex_, buttonIndex_, keyIndex_, stickIndex_;
  std::vector<AxisState> axes_;
  std::vector<ButtonState> buttons_;
  std::vector<bool> keysHeld_;
  std::vector<float> sticks_;

  Log* log_ = nullptr;
  mutable std::unordered_set<std::string, NameHash, std::equal_to<>> reported_;
  mutable std::vector<std::string> unreportedLines_;  // written before a log was known
};

}  // namespace platform
