#pragma once
// A box collider: a box of `size` (m) centred at `center` in the object's local frame.
#include "platform/physics/collider.h"

namespace platform {

class BoxCollider final : public Collider {
 public:
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 localCenter);
  /// Edge lengths along local x, y, z (m), each above 0.
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

  static void describe(TypeInfo<BoxCollider>& t);

 private:
  bool BuildShape(detail::ShapeBuilder& builder) const override;
  Vec3 center_{0, 0, 0};
  Vec3 size_{1, 1, 1};
};

}  // namespace platform
