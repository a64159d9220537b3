/*
 * Builds a Bullet box from a size and a centre. The setters store a value without checking it and
 * then call ShapeChanged; BuildShape does the checking and reports a bad size through the builder.
 */
#include "platform/physics/box_collider.h"

#include <algorithm>

#include "platform/physics/physics_internal.h"

namespace platform {

void BoxCollider::SetCenter(Vec3 localCenter) {
  center_ = localCenter;
  ShapeChanged();
}

void BoxCollider::SetSize(Vec3 size) {
  size_ = size;
  ShapeChanged();
}

bool BoxCollider::BuildShape(detail::ShapeBuilder& builder) const {
  const Vec3 half = size_ * builder.Scale() * 0.5f;
  // Written as a negated test so that NaN fails too; the sum turns non-finite if one half extent
  // is infinite.
  if (!(half.x > 0 && half.y > 0 && half.z > 0) || !std::isfinite(half.x + half.y + half.z))
    return builder.Fail("size must be above 0 on every axis (after scale), got [" + detail::Number(size_.x) + ", " +
                        detail::Number(size_.y) + ", " + detail::Number(size_.z) + "]");
  detail::ShapeData& out = builder.Out();
  auto box = std::make_unique<btBoxShape>(detail::ToBt(half));
  // A smallest half extent of 0.05 gives a margin of 0.01; from 0.2 upward it stays at 0.04.
  box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));  // thin boxes keep their size
  out.shape = std::move(box);
  out.localOffset = center_;
  out.volume = 8.0f * half.x * half.y * half.z;
  return true;
}

void BoxCollider::describe(TypeInfo<BoxCollider>& t) {
  t.Base<Collider>().Field("center", &BoxCollider::center_).Field("size", &BoxCollider::size_);
}

}  // namespace platform
