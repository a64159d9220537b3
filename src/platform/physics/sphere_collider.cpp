/*
 * Turns a centre and radius into a Bullet sphere. The setters store values unchecked and flag the
 * shape as changed; BuildShape does the checking.
 */
#include "platform/physics/sphere_collider.h"

#include <algorithm>

#include "platform/math/scalar.h"
#include "platform/physics/physics_internal.h"

namespace platform {

void SphereCollider::SetCenter(Vec3 localCenter) {
  center_ = localCenter;
  ShapeChanged();
}

void SphereCollider::SetRadius(float metres) {
  radius_ = metres;
  ShapeChanged();
}

bool SphereCollider::BuildShape(detail::ShapeBuilder& builder) const {
  const Vec3 s = builder.Scale();
  const float r = radius_ * std::max({s.x, s.y, s.z});
  // Written as a negation so that a NaN radius fails as well.
  if (!(r > 0) || !std::isfinite(r))
    return builder.Fail("radius must be above 0 (after scale), got " + detail::Number(radius_));
  detail::ShapeData& out = builder.Out();
  out.shape = std::make_unique<btSphereShape>(r);
  out.localOffset = center_;
  // Uses the scaled radius: 0.5 under scale (1, 2, 3) becomes 1.5, about 14.1 m³.
  out.volume = 4.0f / 3.0f * kPi * r * r * r;
  return true;
}

void SphereCollider::describe(TypeInfo<SphereCollider>& t) {
  t.Base<Collider>().Field("center", &SphereCollider::center_).Field("radius", &SphereCollider::radius_);
}

}  // namespace platform
