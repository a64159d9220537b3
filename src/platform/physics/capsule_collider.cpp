/*
 * Builds a Bullet capsule along a chosen local axis from a radius, a total height and a centre. As
 * with the setters' other values, the direction is stored unchecked and ShapeChanged is called
 * after the store; BuildShape then validates, applies the scale and picks the shape class.
 */
#include "platform/physics/capsule_collider.h"

#include <algorithm>

#include "platform/math/scalar.h"
#include "platform/physics/physics_internal.h"

namespace platform {

void CapsuleCollider::SetCenter(Vec3 localCenter) {
  center_ = localCenter;
  ShapeChanged();
}
void CapsuleCollider::SetRadius(float metres) {
  radius_ = metres;
  ShapeChanged();
}
void CapsuleCollider::SetHeight(float metres) {
  height_ = metres;
  ShapeChanged();
}
void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  direction_ = axis;
  ShapeChanged();
}

bool CapsuleCollider::BuildShape(detail::ShapeBuilder& builder) const {
  const Vec3 s = builder.Scale();
  const int axis = int(direction_);
  // Must come before s[axis], which the direction indexes.
  if (axis < 0 || axis > 2) return builder.Fail("direction must be X, Y or Z, got " + std::to_string(axis));
  const float along = s[axis];
  // The larger of the two cross-axis scales keeps the capsule round. For Y, axis is 1 and the
  // others are 2 and 0.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float r = radius_ * across;
  if (!(r > 0) || !std::isfinite(r) || !std::isfinite(height_))
    return builder.Fail("radius must be above 0 (after scale), got " + detail::Number(radius_));
  // A capsule shorter than its two end caps is a sphere.
  const float cylinder = std::max(0.0f, height_ * along - 2.0f * r);
  detail::ShapeData& out = builder.Out();
  switch (direction_) {
    case CapsuleAxis::X: out.shape = std::make_unique<btCapsuleShapeX>(r, cylinder); break;
    case CapsuleAxis::Y: out.shape = std::make_unique<btCapsuleShape>(r, cylinder); break;
    case CapsuleAxis::Z: out.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder); break;
  }
  out.localOffset = center_;
  // Cylinder plus the two caps, which together make one full sphere.
  out.volume = kPi * r * r * cylinder + 4.0f / 3.0f * kPi * r * r * r;
  return true;
}

void CapsuleCollider::describe(TypeInfo<CapsuleCollider>& t) {
  t.Base<Collider>()
      .Field("center", &CapsuleCollider::center_)
      .Field("radius", &CapsuleCollider::radius_)
      .Field("height", &CapsuleCollider::height_)
      .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace platform
