#pragma once
// Transform: position, rotation and scale of an object, local to its parent, and the hierarchy.
// Every GameObject has exactly one, created with it. World values are cached and recomputed
// when something above changes.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/types.h"

namespace platform {

enum class Space { World, Self };

class Transform final : public Component {
 public:
  // Local pose, relative to the parent.
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p);
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q);
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s);
  Vec3 LocalEulerAngles() const;
  void SetLocalEulerAngles(Vec3 degrees);
  void SetLocalPositionAndRotation(Vec3 p, Quat q);

  // World pose.
  Vec3 Position() const;
  void SetPosition(Vec3 p);
  Quat Rotation() const;
  void SetRotation(Quat q);
  void SetPositionAndRotation(Vec3 p, Quat q);
  Vec3 EulerAngles() const;
  void SetEulerAngles(Vec3 degrees);
  /// World scale, ignoring any shear from rotated, non-uniformly scaled parents.
  Vec3 LossyScale() const;
  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const;
  /// Changes whenever the world pose may have changed since it was last read (a setter here or
  /// above, a new parent). Equal numbers mean the same pose: a reader that keeps the number it
  /// saw when it read the pose can skip reading it again.
  uint32_t PoseVersion() const { return poseVersion_; }

  // Axis directions in world space.
  Vec3 Forward() const;
  Vec3 Right() const;
  Vec3 Up() const;

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Direction from local to world space (rotation only).
  Vec3 TransformDirection(Vec3 local) const;
  Vec3 InverseTransformDirection(Vec3 world) const;
  /// Vector from local to world space (rotation and scale).
  Vec3 TransformVector(Vec3 local) const;

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void Rotate(Vec3 axisDir, float degrees, Space space = Space::Self);
  /// Turns the forward axis toward a world point, with `up` as the up hint.
  void LookAt(Vec3 worldPoint, Vec3 up = axis::Up);

  // Hierarchy.
  Transform* Parent() const { return parent_; }
  /// Re-parents (null: to the scene root). With `worldPositionStays` the world pose is kept,
  /// otherwise the local pose is. Refuses to make an object its own descendant.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform& Root();
  size_t ChildCount() const { return children_.size(); }
  Transform* Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<Transform*>& Children() const { return children_; }
  /// Finds a descendant by name, or by a path of names ("Wing/Aileron"); direct children first.
  Transform* Find(std::string_view nameOrPath) const;
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  bool IsChildOf(const Transform& ancestor) const;
  /// "Root/Child/Object", for messages.
  std::string Path() const;

 private:
  friend class GameObject;
  friend class World;
  friend class Instantiator;
  void MarkDirty();
  void Refresh() const;
  void AttachTo(Transform* parent);  // hierarchy links only

  Vec3 localPosition_{0, 0, 0};
  Quat localRotation_{1, 0, 0, 0};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  mutable bool dirty_ = true;
  uint32_t poseVersion_ = 0;
  mutable Mat4 localToWorld_{1.0f};
  mutable Quat worldRotation_{1, 0, 0, 0};
};

}  // namespace platform
