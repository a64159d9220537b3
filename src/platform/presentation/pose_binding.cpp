/*
 * Lets clips move parts of an object without searching for them each frame. Bind turns each
 * curve's path and property into an index into targets_; per frame the caller then runs BeginPose,
 * Sample for one or both sides, and Apply, which writes the result. For a cross-fade,
 * CaptureFadeStart has to come before the fade's first Apply, or parts without a "from" value
 * blend from an outdated place. Clips bound here share targets, so two that move the same property
 * of a part meet in one slot.
 */
#include "platform/presentation/pose_binding.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/math/rotation.h"

namespace platform {

int PoseBinding::FindOrAdd(const Component& owner, const std::string& path, AnimatedProperty property) {
  // An entry whose transform is gone does not match, so binding again looks the path up afresh.
  for (size_t i = 0; i < targets_.size(); ++i)
    if (targets_[i].path == path && targets_[i].property == property && targets_[i].transform) return int(i);
  Transform* t = path.empty() ? &owner.GetTransform() : owner.GetTransform().Find(path);
  if (!t) return -1;
  Target target;
  target.path = path;
  target.property = property;
  target.transform = t;
  // Targets are only ever appended, because each BoundClip holds indices into this list.
  targets_.push_back(target);
  return int(targets_.size()) - 1;
}

PoseBinding::BoundClip PoseBinding::Bind(const Component& owner, std::shared_ptr<const AnimationClip> clip) {
  BoundClip bound;
  bound.clip = std::move(clip);
  if (!bound.clip) return bound;
  for (const AnimationCurve& curve : bound.clip->curves) {
    const int target = FindOrAdd(owner, curve.path, curve.property);
    if (target < 0 && std::find(missing_.begin(), missing_.end(), curve.path) == missing_.end()) {
      missing_.push_back(curve.path);
      owner.Log(std::string(owner.Type().DisplayName()) + " on \"" + owner.GetGameObject().Name() + "\": clip \"" +
                bound.clip->name + "\" moves \"" + curve.path + "\", which is not below this object (skipped)");
    }
    // Pushed even when it is −1: Sample relies on targets[i] belonging to curves[i].
    bound.targets.push_back(target);
  }
  return bound;
}

void PoseBinding::BeginPose() {
  for (Target& t : targets_) t.hasFrom = t.hasTo = false;
}

void PoseBinding::Sample(const BoundClip& bound, float seconds, bool toSide) {
  if (!bound.clip) return;
  for (size_t i = 0; i < bound.targets.size(); ++i) {
    if (bound.targets[i] < 0) continue;
    Target& t = targets_[size_t(bound.targets[i])];
    const Vec3 v = bound.clip->curves[i].Evaluate(seconds);
    if (toSide) {
      t.to = v;
      t.hasTo = true;
    } else {
      t.from = v;
      t.hasFrom = true;
    }
  }
}

Vec3 PoseBinding::Read(const Target& t) {
  const Transform& tr = *t.transform;
  switch (t.property) {
    case AnimatedProperty::Position: return tr.LocalPosition();
    case AnimatedProperty::Rotation: return tr.LocalEulerAngles();
    case AnimatedProperty::Scale: return tr.LocalScale();
    // On and off travel as 1 and 0 so they fit the same Vec3 slots; Write switches at 0.5.
    case AnimatedProperty::Active: return Vec3(tr.GetGameObject().ActiveSelf() ? 1.0f : 0.0f);
  }
  return {0, 0, 0};
}

void PoseBinding::Write(Target& t, Vec3 value) {
  Transform& tr = *t.transform;
  switch (t.property) {
    case AnimatedProperty::Position: tr.SetLocalPosition(value); break;
    case AnimatedProperty::Rotation: tr.SetLocalRotation(Euler(value)); break;
    case AnimatedProperty::Scale: tr.SetLocalScale(value); break;
    case AnimatedProperty::Active: tr.GetGameObject().SetActive(value.x >= 0.5f); break;
  }
}

void PoseBinding::CaptureFadeStart() {
  // Reads every part, not just those in the current pose, since the clip being faded in may move
  // others.
  for (Target& t : targets_)
    if (t.transform) t.fadeStart = Read(t);
}

void PoseBinding::Apply(float weight) {
  weight = std::clamp(weight, 0.0f, 1.0f);
  for (Target& t : targets_) {
    if (!t.transform || (!t.hasFrom && !t.hasTo)) continue;
    // A part that only the old clip moves gets its full value whatever the weight.
    if (!t.hasTo) {
      Write(t, t.from);
      continue;
    }
    const Vec3 from = t.hasFrom ? t.from : t.fadeStart;
    if (weight >= 1.0f) {
      Write(t, t.to);
    } else if (t.property == AnimatedProperty::Active) {
      // A part cannot be half active, so it switches over at the middle of the fade.
      Write(t, weight >= 0.5f ? t.to : from);
    } else if (t.property == AnimatedProperty::Rotation) {
      // Blended as rotations, not as angles: halfway from 350° to 10°, plain mixing would give
      // 180°, facing the opposite way.
      t.transform->SetLocalRotation(Slerp(Euler(from), Euler(t.to), weight));
    } else {
      // From 2 to 6 at weight 0.25 gives 3.
      Write(t, from + (t.to - from) * weight);
    }
  }
}

}  // namespace platform
