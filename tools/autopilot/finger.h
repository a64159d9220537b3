#pragma once
// A finger on the phone's screen for tests and the autopilot: taps widgets by their path in the
// scene ("MainMenu/FlyButton"), drags from one point to another and presses the back key, one frame
// per step, through DeviceInput's pointer as a player's touch would go (the widgets' own hit tests
// decide what is pressed). A tap checks first that the widget is on screen and the top-most thing
// under the finger, so nothing can press what a player could not.
#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace autopilot {

/// Whether a tap landed, and where it went instead when it did not.
struct TapResult {
  std::string why;  // empty when the tap pressed the widget
  explicit operator bool() const { return why.empty(); }
};

class Finger {
 public:
  /// `frames(n)` runs n frames of the game.
  Finger(platform::World& world, platform::DeviceInput& input, std::function<void(int)> frames)
      : world_(world), input_(input), frames_(std::move(frames)) {}

  /// The active object at `path` (a name or "Root/Child"), or null.
  platform::GameObject* Object(const std::string& path) const { return world_.Find(path); }
  /// Whether the object at `path` is on screen (active in the hierarchy).
  bool Shown(const std::string& path) const {
    const platform::GameObject* o = world_.Find(path);
    return o && o->ActiveInHierarchy();
  }
  /// The widget's rectangle on the screen (pixels), or an empty one when the path names no
  /// active widget.
  platform::UiRect ScreenRect(const std::string& path) const {
    const platform::GameObject* o = world_.Find(path);
    const auto* rect = o ? o->GetComponent<platform::RectTransform>() : nullptr;
    return rect ? rect->ScreenBounds() : platform::UiRect{};
  }
  /// Taps the middle of the widget at `path`: down on one frame, up on the next. Fails, saying
  /// why, when there is no such widget on screen or something else lies on top of it.
  TapResult Tap(const std::string& path) {
    const platform::GameObject* o = world_.Find(path);
    const platform::UiRect r = ScreenRect(path);
    if (!o || r.Size().x <= 0 || r.Size().y <= 0) return {"no widget on screen at " + path};
    const platform::Graphic* hit = world_.Get<platform::UiSystem>()->Raycast(r.Center());
    if (!hit || !hit->GetTransform().IsChildOf(o->GetTransform()))
      return {"a tap on " + path + " lands on " + (hit ? hit->GetTransform().Path() : std::string("nothing"))};
    Press(r.Center());
    Lift();
    return {};
  }
  /// Puts the finger down at `pixels`, moves it there, lifts it where it is.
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
  /// Down at `from`, moved to `to` in `steps` even steps, lifted there.
  void Drag(platform::Vec2 from, platform::Vec2 to, int steps) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
    Lift();
  }
  /// The phone's back key, for one frame.
  void Back() {
    input_.PressBackKey();
    frames_(1);
  }

 private:
  platform::World& world_;
  platform::DeviceInput& input_;
  std::function<void(int)> frames_;
};

}  // namespace autopilot
