#pragma once
// A finger on the phone's screen for tests: taps widgets by their path in the scene and drags
// from one point to another, one frame per step, through DeviceInput's pointer as a player's
// touch would go (the widgets' own hit tests decide what is pressed).
#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/rect_transform.h"

namespace testing_support {

class Finger {
 public:
  /// `frames(n)` runs n frames of the game.
  Finger(platform::World& world, platform::DeviceInput& input, std::function<void(int)> frames)
      : world_(world), input_(input), frames_(std::move(frames)) {}

  /// The active object at `path` (a name or "Root/Child"), or null.
  platform::GameObject* Object(const std::string& path) const { return world_.Find(path); }
  /// The widget's rectangle on the screen (pixels), or an empty one when the path names no
  /// active widget.
  platform::UiRect ScreenRect(const std::string& path) const {
    const platform::GameObject* o = world_.Find(path);
    const auto* rect = o ? o->GetComponent<platform::RectTransform>() : nullptr;
    return rect ? rect->ScreenBounds() : platform::UiRect{};
  }
  /// Taps the middle of the widget at `path`; false when there is no such active widget.
  bool Tap(const std::string& path) {
    const platform::UiRect r = ScreenRect(path);
    if (r.Size().x <= 0 || r.Size().y <= 0) return false;
    Press(r.Center());
    Lift();
    return true;
  }
  void Press(platform::Vec2 pixels) {
    input_.SetPointer(pixels, true);
    frames_(1);
  }
  void MoveTo(platform::Vec2 pixels) {
    input_.SetPointer(pixels, true);
    frames_(1);
  }
  void Lift() {
    input_.SetPointer(input_.PointerPosition(), false);
    frames_(1);
  }

 private:
  platform::World& world_;
  platform::DeviceInput& input_;
  std::function<void(int)> frames_;
};

}  // namespace testing_support
