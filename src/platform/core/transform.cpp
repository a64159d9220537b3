/*
 * Treats the local pose as the source of truth and derives the world matrix and rotation from it
 * on demand. Setters change local values and call MarkDirty, which spreads down the tree; world
 * getters go through Refresh, which first brings the parents up to date. World setters convert
 * their value into the parent's space and then use the local ones. Hierarchy changes pass through
 * AttachTo, which also invalidates the cached pose, so a dirty parent never has a clean child.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/math/rotation.h"

namespace platform {

void Transform::MarkDirty() {
  // Everything below is already dirty, and none of it was read since it became so (reading a
  // pose refreshes the poses above it): their versions changed then.
  if (dirty_) return;
  dirty_ = true;
  // Counts changes from clean to dirty, not setter calls: ten moves without a read in between
  // raise it at most once.
  ++poseVersion_;
  for (Transform* child : children_) child->MarkDirty();
}

void Transform::Refresh() const {
  if (!dirty_) return;
  // Translation × rotation × scale, composed directly: the rotation's columns scaled, the
  // translation in the last column (two full 4 × 4 products cost several times as much).
  Mat4 local = glm::mat4_cast(localRotation_);
  local[0] *= localScale_.x;
  local[1] *= localScale_.y;
  local[2] *= localScale_.z;
  local[3] = Vec4(localPosition_, 1.0f);
  if (parent_) {
    // Asking the parent refreshes it first, up to the root. With an unrotated parent at x = 10 and
    // scale 2, a local x of 3 gives 10 + 2 * 3 = 16.
    localToWorld_ = parent_->LocalToWorld() * local;
    // Built from the quaternions, not from the matrix, whose columns also carry scale. Normalizing
    // stops rounding errors from growing down a deep tree.
    worldRotation_ = glm::normalize(parent_->Rotation() * localRotation_);
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
}

void Transform::SetLocalPosition(Vec3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quat q) {
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPositionAndRotation(Vec3 p, Quat q) {
  localPosition_ = p;
  localRotation_ = glm::normalize(q);
  MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }

void Transform::SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Euler(degrees)); }

const Mat4& Transform::LocalToWorld() const {
  Refresh();
  return localToWorld_;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

// Undoes the parent's matrix: under an unrotated parent at x = 10 with scale 2, world x = 16 is
// stored as local 3.
void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? Vec3(parent_->WorldToLocal() * Vec4(p, 1.0f)) : p);
}

Quat Transform::Rotation() const {
  Refresh();
  return worldRotation_;
}

// World rotation is parent * local, so local is inverse(parent) * world: 90 degrees wanted under a
// parent turned 30 about the same axis stores 60.
void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? glm::inverse(parent_->Rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
  SetPosition(p);
  SetRotation(q);
}

Vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }

void Transform::SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }

Vec3 Transform::LossyScale() const {
  return parent_ ? parent_->LossyScale() * localScale_ : localScale_;
}

Vec3 Transform::Forward() const { return Rotation() * axis::Forward; }
Vec3 Transform::Right() const { return Rotation() * axis::Right; }
Vec3 Transform::Up() const { return Rotation() * axis::Up; }

// w = 1 lets the translation in, w = 0 in TransformVector leaves it out. For an unrotated object
// at x = 10 with scale 2, local x = 3 becomes 16 as a point, 6 as a vector and 3 as a direction.
Vec3 Transform::TransformPoint(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 1.0f)); }
Vec3 Transform::InverseTransformPoint(Vec3 world) const { return Vec3(WorldToLocal() * Vec4(world, 1.0f)); }
Vec3 Transform::TransformDirection(Vec3 local) const { return Rotation() * local; }
Vec3 Transform::InverseTransformDirection(Vec3 world) const { return glm::inverse(Rotation()) * world; }
Vec3 Transform::TransformVector(Vec3 local) const { return Vec3(LocalToWorld() * Vec4(local, 0.0f)); }

// Self turns the delta but does not scale it, so its length is in world units.
void Transform::Translate(Vec3 delta, Space space) {
  SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vec3 eulerDegrees, Space space) {
  const Quat q = Euler(eulerDegrees);
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self) SetLocalRotation(localRotation_ * q);
  else SetRotation(q * Rotation());
}

void Transform::Rotate(Vec3 axisDir, float degrees, Space space) {
  if (space == Space::Self) SetLocalRotation(localRotation_ * AngleAxis(degrees, axisDir));
  else SetRotation(AngleAxis(degrees, axisDir) * Rotation());
}

void Transform::LookAt(Vec3 worldPoint, Vec3 up) {
  const Vec3 dir = worldPoint - Position();
  // Squared length, so points closer than about 1e-6 units give no usable direction and the
  // rotation stays.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(LookRotation(dir, up));
}

void Transform::AttachTo(Transform* parent) {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  MarkDirty();
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the walks up to the root, such as Root and IsChildOf, run forever.
  if (parent && (parent == this || parent->IsChildOf(*this))) {
    Log("Transform.SetParent: \"" + GetGameObject().Name() + "\" cannot become a child of its own descendant \"" +
        parent->GetGameObject().Name() + "\"");
    return;
  }
  // Read before AttachTo, since afterwards these getters would answer for the new parent.
  const Vec3 worldPos = Position();
  const Quat worldRot = Rotation();
  const Vec3 worldScale = LossyScale();
  AttachTo(parent);
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent's scale is
    // 0 takes the world value instead of dividing by zero.
    const Vec3 parentScale = parent_ ? parent_->LossyScale() : Vec3(1.0f);
    localScale_ = Vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    MarkDirty();
  }
  GameObject& object = GetGameObject();
  object.persistent_ = false;  // only roots are marked; a new root is a scene object again
  GetWorld().RefreshActivation(object);
}

Transform& Transform::Root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

// Each name is matched one level down, so a plain name finds direct children only. If several
// children share the first name, the search goes on to the next when one lacks the rest of the
// path.
Transform* Transform::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  const std::string_view head = nameOrPath.substr(0, slash);
  for (Transform* child : children_) {
    if (child->GetGameObject().Name() != head) continue;
    if (slash == std::string_view::npos) return child;
    if (Transform* found = child->Find(nameOrPath.substr(slash + 1))) return found;
  }
  return nullptr;
}

size_t Transform::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  return size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts the list without this object: moving A to 1 in A, B, C gives B, A, C. Larger
// values put it last.
void Transform::SetSiblingIndex(size_t index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  s.insert(s.begin() + std::min(index, s.size()), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

std::string Transform::Path() const {
  return parent_ ? parent_->Path() + "/" + GetGameObject().Name() : GetGameObject().Name();
}

}  // namespace platform
