#pragma once
// Device input: what the phone (or the desktop front end pretending to be one) reports each
// frame. The front end writes it before the frame; tests set it directly. Game code reads it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/service.h"
#include "platform/math/types.h"

namespace platform {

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
  /// Device acceleration in device axes: x across the screen, y up it, z out of it; zero when
  /// the device has no accelerometer.
  Vec3 Acceleration() const { return acceleration_; }
  /// The back key went down this frame.
  bool BackKeyDown() const { return backDown_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }

  // ---- written by the front end or tests (before a frame) ----
  void SetTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }
  void SetPointer(Vec2 position, bool held) {
    pointer_ = position;
    pointerHeld_ = held;
  }
  void SetAcceleration(Vec3 a) { acceleration_ = a; }
  /// Presses the back key: BackKeyDown() is true for the next frame only.
  void PressBackKey() { backPending_ = true; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  void OnStage(FrameStage stage, World& world) override;

 private:
  std::vector<Touch> touches_;
  Vec2 pointer_{0, 0};
  bool pointerHeld_ = false;
  Vec3 acceleration_{0, 0, 0};
  bool backPending_ = false;
  bool backDown_ = false;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
};

}  // namespace platform
