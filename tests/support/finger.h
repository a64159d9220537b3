#pragma once
// Plays the game's user interface as a finger does: taps on objects named by their path from a
// scene's root ("MainMenu/FlyButton"), drags across the screen and the back key, one frame at a
// time through DeviceInput, the way a player's touches arrive. A tap checks first that the object
// is on screen and the top-most thing under the finger, so a test cannot press what a player
// could not.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/world.h"
#include "platform/input/device_input.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace testing_support {

class Finger {
 public:
  /// `frames` runs n frames of the game.
  template <class RunFrames>
  Finger(platform::World& world, RunFrames frames) : world_(world), frames_(std::move(frames)) {}

  /// The object at `path`, or a test failure.
  platform::GameObject* Find(const std::string& path) const {
    platform::GameObject* object = world_.Find(path);
    EXPECT_TRUE(object) << "no object " << path;
    return object;
  }
  bool Shown(const std::string& path) const {
    const platform::GameObject* object = world_.Find(path);
    return object && object->ActiveInHierarchy();
  }
  /// The middle of an object's rectangle on the screen, in pixels.
  platform::Vec2 Centre(const platform::GameObject& object) const {
    const auto* rect = object.GetComponent<platform::RectTransform>();
    EXPECT_TRUE(rect) << object.GetTransform().Path() << " has no rectangle";
    if (!rect) return {0, 0};
    const platform::UiRect bounds = rect->ScreenBounds();
    return (bounds.min + bounds.max) * 0.5f;
  }

  /// Taps the middle of the object at `path`: down on one frame, up on the next.
  void Tap(const std::string& path) {
    platform::GameObject* object = Find(path);
    if (!object) return;
    ASSERT_TRUE(object->ActiveInHierarchy()) << path << " is not on screen";
    const platform::Vec2 at = Centre(*object);
    const platform::Graphic* hit = world_.Get<platform::UiSystem>()->Raycast(at);
    ASSERT_TRUE(hit && hit->GetTransform().IsChildOf(object->GetTransform()))
        << "a tap on " << path << " lands on " << (hit ? hit->GetTransform().Path() : std::string("nothing"));
    Touch(at, at, 0);
  }
  /// A finger put down at `from`, moved to `to` over `steps` frames and lifted (pixels).
  void Drag(platform::Vec2 from, platform::Vec2 to, int steps, int holdFrames = 0) {
    Touch(from, to, steps, holdFrames);
  }
  /// Puts the finger down and moves it over `steps` frames, keeping it down; Lift ends it.
  void Press(platform::Vec2 at) {
    input().PressTouch(kFinger, at);
    frames_(1);
  }
  void MoveTo(platform::Vec2 at) {
    input().MoveTouch(kFinger, at);
    frames_(1);
  }
  void Lift(platform::Vec2 at) {
    input().ReleaseTouch(kFinger, at);
    frames_(1);
    frames_(1);  // the touch is reported ended on this frame and is gone after it
  }
  void Back() {
    input().PressBackKey();
    frames_(1);
  }

 private:
  static constexpr int kFinger = 1;
  platform::DeviceInput& input() const { return *world_.Get<platform::DeviceInput>(); }
  void Touch(platform::Vec2 from, platform::Vec2 to, int steps, int holdFrames = 0) {
    Press(from);
    for (int i = 1; i <= steps; ++i) MoveTo(from + (to - from) * (float(i) / float(steps)));
    for (int i = 0; i < holdFrames; ++i) frames_(1);
    Lift(to);
  }

  platform::World& world_;
  std::function<void(int)> frames_;
};

}  // namespace testing_support
