#include "platform/physics/ground_field.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

namespace platform::detail {
namespace {

// Bullet's own triangle test; keeps the nearest hit.
class NearestTriangle final : public btTriangleRaycastCallback {
 public:
  NearestTriangle(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
  btScalar reportHit(const btVector3& hitNormal, btScalar hitFraction, int, int) override {
    normal = hitNormal;
    found = true;
    return hitFraction;
  }
  btVector3 normal{0, 1, 0};
  bool found = false;
};

}  // namespace

bool GroundField::Raycast(const btVector3& from, const btVector3& to, btScalar& fraction, btVector3& normal) const {
  NearestTriangle nearest(from, to);
  if (!DefaultSplit()) {
    performRaycast(&nearest, from, to);
    if (!nearest.found) return false;
    fraction = nearest.m_hitFraction;
    normal = nearest.normal;
    return true;
  }
  // The cells the segment's plan crosses, in order from its start: the field's grid walk, in
  // cell units (x along columns, z along rows).
  const btVector3 begin = from / m_localScaling + m_localOrigin;
  const btVector3 end = to / m_localScaling + m_localOrigin;
  if (begin.distance(end) < btScalar(0.0001)) return false;  // too short to hit anything
  btScalar dx = end.x() - begin.x(), dz = end.z() - begin.z();
  const btScalar flat = btSqrt(dx * dx + dz * dz);
  if (flat < btScalar(0.0001)) {
    dx = 0;  // vertical
    dz = 0;
  } else {
    dx /= flat;
    dz /= flat;
  }
  const int stepX = dx > 0 ? 1 : dx < 0 ? -1 : 0;
  const int stepZ = dz > 0 ? 1 : dz < 0 ? -1 : 0;
  const btScalar never = 9999999;
  const btScalar deltaX = stepX != 0 ? 1.f / btFabs(dx) : never;
  const btScalar deltaZ = stepZ != 0 ? 1.f / btFabs(dz) : never;
  btScalar crossX = stepX == 0 ? never
                    : stepX == 1 ? (std::ceil(begin.x()) - begin.x()) * deltaX
                                 : (begin.x() - std::floor(begin.x())) * deltaX;
  btScalar crossZ = stepZ == 0 ? never
                    : stepZ == 1 ? (std::ceil(begin.z()) - begin.z()) * deltaZ
                                 : (begin.z() - std::floor(begin.z())) * deltaZ;
  int x = int(std::floor(begin.x())), z = int(std::floor(begin.z()));
  // Starting on a grid line: the first crossing is the next one.
  if (crossX == 0) {
    crossX += deltaX;
    if (stepX == -1) x -= 1;
  }
  if (crossZ == 0) {
    crossZ += deltaZ;
    if (stepZ == -1) z -= 1;
  }
  const int width = m_heightStickWidth - 1, length = m_heightStickLength - 1;
  const auto cell = [&](int cx, int cz) {
    if (cx < 0 || cz < 0 || cx >= width || cz >= length) return;
    const btVector3 corner = Vertex(cx, cz), right = Vertex(cx + 1, cz), down = Vertex(cx, cz + 1);
    btVector3 v[3] = {corner, down, right};
    nearest.processTriangle(v, cx, cz);
    v[0] = right;
    v[1] = down;
    v[2] = Vertex(cx + 1, cz + 1);
    nearest.processTriangle(v, cx, cz);
  };
  for (;;) {
    const int cellX = x, cellZ = z;
    btScalar param;
    if (crossX < crossZ) {
      x += stepX;
      param = crossX;
      crossX += deltaX;
    } else {
      z += stepZ;
      param = crossZ;
      crossZ += deltaZ;
    }
    cell(cellX, cellZ);
    if (param > flat) break;
  }
  if (!nearest.found) return false;
  fraction = nearest.m_hitFraction;
  normal = nearest.normal;
  return true;
}

void GroundField::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin, const btVector3& aabbMax) const {
  if (!DefaultSplit()) {
    btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
    return;
  }
  // The box in cell units, widened by a cell on each side (a box between grid points).
  const btVector3 inverseScale(1.f / m_localScaling[0], 1.f / m_localScaling[1], 1.f / m_localScaling[2]);
  btVector3 localMin = aabbMin * inverseScale;
  btVector3 localMax = aabbMax * inverseScale;
  localMin += m_localOrigin;
  localMax += m_localOrigin;
  int low[3], high[3];
  quantizeWithClamp(low, localMin, 0);
  quantizeWithClamp(high, localMax, 1);
  const int startX = std::max(0, low[0] - 1), endX = std::min(m_heightStickWidth - 1, high[0] + 1);
  const int startZ = std::max(0, low[2] - 1), endZ = std::min(m_heightStickLength - 1, high[2] + 1);
  // A triangle wholly above or below the box is left out; the second of a cell is judged by the
  // heights of the whole cell, as Bullet judges it.
  const auto overlaps = [&](btScalar lo, btScalar hi) { return !(lo > aabbMax.y() || hi < aabbMin.y()); };
  for (int z = startZ; z < endZ; ++z)
    for (int x = startX; x < endX; ++x) {
      const btVector3 corner = Vertex(x, z), right = Vertex(x + 1, z), down = Vertex(x, z + 1);
      btVector3 v[3] = {corner, down, right};
      btScalar lo = std::min(corner.y(), std::min(down.y(), right.y()));
      btScalar hi = std::max(corner.y(), std::max(down.y(), right.y()));
      if (overlaps(lo, hi)) callback->processTriangle(v, 2 * x, z);
      v[0] = right;
      v[1] = down;
      v[2] = Vertex(x + 1, z + 1);
      lo = std::min(lo, v[2].y());
      hi = std::max(hi, v[2].y());
      if (overlaps(lo, hi)) callback->processTriangle(v, 2 * x + 1, z);
    }
}

}  // namespace platform::detail
