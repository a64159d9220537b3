#pragma once
// PoseBinding: the parts of an object that animation clips move, found once by path, and the
// way clip values are written to them (with blending between two poses for cross-fades).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/object.h"
#include "platform/math/types.h"
#include "platform/presentation/animation_clip.h"

namespace platform {

class Component;
class Transform;

class PoseBinding {
 public:
  /// A clip's curves bound to targets: target index per curve, −1 for a path that was not found.
  struct BoundClip {
    std::shared_ptr<const AnimationClip> clip;
    std::vector<int> targets;
  };

  /// Binds a clip below `owner`'s object; missing paths are logged once through `owner`.
  BoundClip Bind(const Component& owner, std::shared_ptr<const AnimationClip> clip);

  /// Clears the pose being gathered for this frame.
  void BeginPose();
  /// Adds a clip sampled at `seconds` as the "from" or "to" side of the pose.
  void Sample(const BoundClip& bound, float seconds, bool toSide);
  /// Writes the gathered pose: "to" values blended over "from" by `weight` (1: only "to");
  /// parts only "to" moves blend from where they were at the start of the fade.
  void Apply(float weight);
  /// Remembers where every part is now, as the start of a fade.
  void CaptureFadeStart();

 private:
  struct Target {
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    Ref<Transform> transform;
    Vec3 fadeStart{0, 0, 0};
    Vec3 from{0, 0, 0}, to{0, 0, 0};
    bool hasFrom = false, hasTo = false;
  };
  int FindOrAdd(const Component& owner, const std::string& path, AnimatedProperty property);
  static Vec3 Read(const Target& t);
  static void Write(Target& t, Vec3 value);

  std::vector<Target> targets_;
  std::vector<std::string> missing_;  // paths already reported
};

}  // namespace platform
