#pragma once
// TweenDef: everything one tween needs, with the defaults the service uses when a request does
// not name a value. Game code usually writes named arguments (tween.h) that turn into one of these.
#include <cstdint>
#include <string>

#include "platform/core/game_object.h"
#include "platform/math/types.h"
#include "platform/tween/ease.h"

namespace platform {

enum class TweenKind {
  Move,    // position (world, or local with `local`)
  Scale,   // local scale
  Rotate,  // Euler angles in degrees (world, or local with `local`), the shorter way per axis
  Value,   // a float from `valueFrom` to `valueTo`, handed to the update callback
};

enum class LoopType {
  None,      // runs once and completes
  Loop,      // starts over from the beginning, without end
  PingPong,  // runs forward, then back, without end
};

/// Bits of TweenDef::axes.
enum TweenAxis : uint8_t { kTweenX = 1, kTweenY = 2, kTweenZ = 4, kTweenXYZ = 7 };

inline constexpr double kDefaultTweenSeconds = 1.0;
inline constexpr Ease kDefaultEase = Ease::EaseOutExpo;

using TweenId = uint32_t;  // 0: no tween

struct TweenDef {
  TweenKind kind = TweenKind::Move;
  Ref<GameObject> object;  // the tweened object; the tween ends quietly once it is destroyed
  /// Move, scale and rotate: the coordinates to reach, of which only those in `axes` are driven.
  Vec3 values{0, 0, 0};
  uint8_t axes = 0;
  /// "From" tweens jump to `values` at once and return to the current value.
  bool from = false;
  bool local = false;  // local position or rotation; scale is always local
  float valueFrom = 0, valueTo = 0;  // value tweens
  double seconds = kDefaultTweenSeconds;  // 0: reaches the end on its first step
  double delaySeconds = 0;  // before the tween starts; counted once, not before each loop
  Ease ease = kDefaultEase;
  LoopType loop = LoopType::None;
  bool realTime = false;  // run on unscaled time, also while the game is paused
  std::string name;       // for stopping by name
  /// Called by name on every step on the components of `onUpdateTarget` (or of `object` when it
  /// is empty). A method with a float parameter receives the current value of a value tween, or
  /// the eased fraction of the way of other tweens; methods without a parameter are also fine.
  std::string onUpdate;
  Ref<GameObject> onUpdateTarget;
  /// Called by name, without an argument, on the components of `onCompleteTarget` (or of
  /// `object`) once a tween that does not loop has reached its end. Components without the
  /// method are passed over quietly.
  std::string onComplete;
  Ref<GameObject> onCompleteTarget;
};

}  // namespace platform
