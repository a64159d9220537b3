#include "platform/physics/ray_shapes.h"

#include <cmath>

namespace platform::detail {
namespace {

// Segment p + t·d, t in 0 … 1, against the box |x| ≤ h (slabs). Inside at t = 0 is no hit.
bool RayBox(const btVector3& p, const btVector3& d, const btVector3& h, btScalar& t, btVector3& normal) {
  btScalar enter = 0, exit = 1;
  int axis = -1;
  btScalar sign = 0;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < btScalar(1e-12)) {
      if (p[i] < -h[i] || p[i] > h[i]) return false;
      continue;
    }
    const btScalar inv = 1 / d[i];
    btScalar t0 = (-h[i] - p[i]) * inv, t1 = (h[i] - p[i]) * inv;
    btScalar s = -1;  // the face entered: −h when moving up the axis
    if (t0 > t1) {
      std::swap(t0, t1);
      s = 1;
    }
    if (t0 > enter) {
      enter = t0;
      axis = i;
      sign = s;
    }
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // started inside
  t = enter;
  normal.setZero();
  normal[axis] = sign;
  return true;
}

// Segment against the sphere |x − c| ≤ r. Inside at t = 0 is no hit.
bool RaySphere(const btVector3& p, const btVector3& d, const btVector3& c, btScalar r, btScalar& t, btVector3& normal) {
  const btVector3 m = p - c;
  const btScalar cc = m.dot(m) - r * r;
  if (cc <= 0) return false;  // inside or on it
  const btScalar a = d.dot(d);
  const btScalar b = m.dot(d);
  if (b >= 0 || a <= 0) return false;  // moving away
  const btScalar disc = b * b - a * cc;
  if (disc < 0) return false;
  const btScalar hit = (-b - std::sqrt(disc)) / a;
  if (hit < 0 || hit > 1) return false;
  t = hit;
  normal = (m + d * hit) / r;
  return true;
}

// Segment against a capsule along `axis` with caps at ±half. Inside at t = 0 is no hit.
bool RayCapsule(const btVector3& p, const btVector3& d, int axis, btScalar r, btScalar half, btScalar& t,
                btVector3& normal) {
  btVector3 a(0, 0, 0);
  a[axis] = 1;
  // Inside: closest point of the core segment within r.
  const btScalar along = btClamped(p[axis], -half, half);
  if ((p - a * along).length2() <= r * r) return false;
  bool found = false;
  btScalar best = 2;
  // The cylinder's side, in the plane across the axis.
  const btVector3 pp = p - a * p[axis], dd = d - a * d[axis];
  const btScalar qa = dd.dot(dd), qb = pp.dot(dd), qc = pp.dot(pp) - r * r;
  if (qa > btScalar(1e-12)) {
    const btScalar disc = qb * qb - qa * qc;
    if (disc >= 0) {
      const btScalar hit = (-qb - std::sqrt(disc)) / qa;
      const btScalar at = p[axis] + d[axis] * hit;
      if (hit >= 0 && hit <= 1 && at >= -half && at <= half) {
        best = hit;
        normal = (pp + dd * hit) / r;
        found = true;
      }
    }
  }
  // The two end caps.
  for (const btScalar end : {-half, half}) {
    btScalar hit;
    btVector3 n;
    if (RaySphere(p, d, a * end, r, hit, n) && hit < best) {
      best = hit;
      normal = n;
      found = true;
    }
  }
  if (found) t = best;
  return found;
}

}  // namespace

bool IsRayPrimitive(const btCollisionShape& shape) {
  const int type = shape.getShapeType();
  return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE || type == CAPSULE_SHAPE_PROXYTYPE;
}

bool RayPrimitive(const btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to,
                  ShapeHit& hit, btScalar inflate) {
  const btTransform inverse = pose.inverse();
  const btVector3 p = inverse * from;
  const btVector3 d = inverse.getBasis() * (to - from);
  btScalar t = 1;
  btVector3 n;
  bool found = false;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      found = RayBox(p, d, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin() + btVector3(inflate, inflate, inflate),
                     t, n);
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      found = RaySphere(p, d, btVector3(0, 0, 0), static_cast<const btSphereShape&>(shape).getRadius() + inflate, t, n);
      break;
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      found = RayCapsule(p, d, capsule.getUpAxis(), capsule.getRadius() + inflate, capsule.getHalfHeight(), t, n);
      break;
    }
    default: return false;
  }
  if (!found) return false;
  hit.fraction = t;
  hit.normal = (pose.getBasis() * n).normalized();
  return true;
}

}  // namespace platform::detail
