#pragma once
// Private to src/platform/physics: the shape of a TerrainCollider, Bullet's height field with a
// ray test of its own and a quicker walk over the triangles under a box. A ray through the field
// crosses a few of its cells, usually one (the wheels' and the altimeter's rays point down); this
// finds those cells and tests their two triangles each, as Bullet's ray test through a collision
// object does, without the wrapping that costs several times the test itself. Both hand on the
// very triangles, in the very order, Bullet's own walks do (for the default cell split
// TerrainCollider uses), reading the heights directly.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

namespace platform::detail {

class GroundField final : public btHeightfieldTerrainShape {
 public:
  using btHeightfieldTerrainShape::btHeightfieldTerrainShape;

  /// The nearest front face the segment from → to (in the field's frame) enters: its share of
  /// the segment and its normal (not unit length; in the field's frame).
  bool Raycast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const;
  /// The triangles that may touch the box (in the field's frame), for contacts.
  void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const override;

 private:
  /// The grid point of column x and row z in the field's frame.
  btVector3 Vertex(int x, int z) const {
    return btVector3((-m_width / btScalar(2.0)) + btScalar(x), m_heightfieldDataFloat[z * m_heightStickWidth + x] - m_localOrigin.getY(),
                     (-m_length / btScalar(2.0)) + btScalar(z)) *
           m_localScaling;
  }
  /// Made with Bullet's default cell split, up along y and float heights.
  bool DefaultSplit() const {
    return m_upAxis == 1 && m_heightDataType == PHY_FLOAT && !m_flipQuadEdges && !m_useDiamondSubdivision &&
           !m_useZigzagSubdivision && !m_flipTriangleWinding;
  }
};

}  // namespace platform::detail
