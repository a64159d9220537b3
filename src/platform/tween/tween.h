#pragma once
// Tween requests with named arguments, the way game code writes page animations:
//
//   Tween::MoveTo(Ttl_Flight, {{"x", -576}, {"time", 0.5}, {"islocal", true}, {"easetype", "easeOutSine"}});
//   Tween::ValueTo(GetGameObject(), {{"from", 1}, {"to", 0}, {"time", 5}, {"easetype", "linear"},
//                                    {"onupdate", "rundFun"}});
//
// Arguments (names in any case):
//   "x", "y", "z"       number: one coordinate to reach (only those named are driven)
//   "position"          vector, for moves; "scale" (vector or one number) for scales;
//                       "rotation" (vector of Euler degrees) for rotations
//   "from", "to"        numbers: the ends of a value tween
//   "time"              seconds (default 1; 0 jumps to the end on the first step)
//   "delay"             seconds before the tween starts (default 0)
//   "islocal"           true: local position or rotation (default false: world); scale is local
//   "easetype"          ease name such as "easeOutSine", or an Ease (default "easeOutExpo")
//   "looptype"          "none", "loop" or "pingPong", or a LoopType (default "none")
//   "name"              for Tween::Stop / StopByName
//   "ignoretimescale"   true: runs on real time, also while the game is paused (default false)
//   "onupdate"          method called on every step (value tweens pass the value)
//   "onupdatetarget"    object whose components get "onupdate" (default: the tweened object)
//   "oncomplete"        method called once the tween has reached its end
//   "oncompletetarget"  object whose components get "oncomplete" (default: the tweened object)
// "From" requests (MoveFrom, ScaleFrom, RotateFrom) jump to the given value at once and animate
// back to the current one. An unknown argument, a value of the wrong kind or an unknown ease or
// loop name is logged with the object's path and left out; the tween runs with the defaults.
#include <string_view>

#include "platform/core/game_object.h"
#include "platform/tween/tween_args.h"
#include "platform/tween/tween_def.h"

namespace platform {

class World;

/// What a request tweens: an object, given directly, through a component or through a Ref.
class TweenTarget {
 public:
  TweenTarget(GameObject& object) : object_(&object) {}  // NOLINT(google-explicit-constructor)
  TweenTarget(GameObject* object) : object_(object) {}   // NOLINT(google-explicit-constructor)
  TweenTarget(Component& component) : object_(&component.GetGameObject()) {}  // NOLINT
  template <class T>
  TweenTarget(const Ref<T>& ref) {  // NOLINT(google-explicit-constructor)
    if constexpr (std::is_same_v<T, GameObject>) object_ = ref.Get();
    else object_ = ref ? &ref->GetGameObject() : nullptr;
  }
  GameObject* Object() const { return object_; }

 private:
  GameObject* object_ = nullptr;
};

class Tween {
 public:
  // Each returns the new tween's id, or 0 when the target is missing (nothing happens).
  static TweenId MoveTo(TweenTarget target, const TweenArgs& args);
  static TweenId MoveFrom(TweenTarget target, const TweenArgs& args);
  static TweenId ScaleTo(TweenTarget target, const TweenArgs& args);
  static TweenId ScaleFrom(TweenTarget target, const TweenArgs& args);
  static TweenId RotateTo(TweenTarget target, const TweenArgs& args);
  static TweenId RotateFrom(TweenTarget target, const TweenArgs& args);
  static TweenId ValueTo(TweenTarget target, const TweenArgs& args);

  /// Stops every tween of the target where it stands (no completion callbacks).
  static void Stop(TweenTarget target);
  /// Stops the target's tweens of that name.
  static void Stop(TweenTarget target, std::string_view name);
  /// Stops every tween of that name in the world.
  static void StopByName(World& world, std::string_view name);

  /// The definition named arguments make (problems are logged on the object's world).
  static TweenDef Describe(TweenKind kind, bool from, GameObject& object, const TweenArgs& args);

 private:
  static TweenId Request(TweenKind kind, bool from, TweenTarget target, const TweenArgs& args);
};

}  // namespace platform
