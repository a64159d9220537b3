#pragma once
// A capsule collider: a cylinder with half-sphere ends along local `direction`, of total
// `height` (m, end to end, at least 2 × radius) and `radius` (m), centred at `center`.
#include "platform/physics/collider.h"
#include "platform/physics/physics_types.h"

namespace platform {

class CapsuleCollider final : public Collider {
 public:
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 localCenter);
  float Radius() const { return radius_; }
  void SetRadius(float metres);
  float Height() const { return height_; }
  void SetHeight(float metres);
  CapsuleAxis Direction() const { return direction_; }
  void SetDirection(CapsuleAxis axis);

  static void describe(TypeInfo<CapsuleCollider>& t);

 private:
  bool BuildShape(detail::ShapeBuilder& builder) const override;
  Vec3 center_{0, 0, 0};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  CapsuleAxis direction_ = CapsuleAxis::Y;
};

}  // namespace platform
