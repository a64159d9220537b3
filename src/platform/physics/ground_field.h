#pragma once
// Private to src/platform/physics: the shape of a TerrainCollider, Bullet's height field with a
// ray test of its own. A ray through the field crosses a few of its cells, usually one (the
// wheels' and the altimeter's rays point down); this finds those cells and tests their two
// triangles each, as Bullet's ray test through a collision object does, without the wrapping
// that costs several times the test itself.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace platform::detail {

class GroundField final : public btHeightfieldTerrainShape {
 public:
  using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

  /// The nearest front face the segment from → to (in the field's frame) enters: its share of
  /// the segment and its normal (not unit length; in the field's frame).
  bool Raycast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const;
};

}  // namespace platform::detail
