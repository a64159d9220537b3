#pragma once
// A sphere collider of `radius` (m) centred at `center` in the object's local frame. Under a
// non-uniform scale the largest axis scale sets the radius.
#include "platform/physics/collider.h"

namespace platform {

class SphereCollider final : public Collider {
 public:
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 localCenter);
  float Radius() const { return radius_; }
  void SetRadius(float metres);

  static void describe(TypeInfo<SphereCollider>& t);

 private:
  bool BuildShape(detail::ShapeBuilder& builder) const override;
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
};

}  // namespace platform
