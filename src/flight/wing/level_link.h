#pragma once
// LevelLink: what the wing-based aircraft reads of the level run it flies in: the level's start
// pose (altitude is measured against it) and whether flying has begun (the cockpit throttle
// follows its lever only then). The level controller fills both when it places the aircraft.
// Outside a level run (a free flight) they stay empty: the aircraft's own pose on its first frame
// stands for the start pose, and the throttle follows the lever from the start.
#include <functional>

#include "platform/core/engine.h"

namespace game {

using namespace platform;

struct LevelLink {
  /// The level's start pose object; empty outside a level run.
  static inline Ref<Transform> StartPose;
  /// Whether the level run has begun flying; empty outside a level run.
  static inline std::function<bool()> IsLevelStarted;

  /// Local height (m) of the start pose object, or `ownStartHeight` without a level run.
  static float StartPoseLocalHeight(float ownStartHeight) {
    return StartPose ? StartPose->LocalPosition().y : ownStartHeight;
  }
  /// Flying has begun: always outside a level run.
  static bool LevelStarted() { return !IsLevelStarted || IsLevelStarted(); }
};

}  // namespace game
