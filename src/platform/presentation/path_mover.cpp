/*
 * Moves an object by spending a distance budget, speed × delta time, each frame along straight
 * legs or a Catmull-Rom curve. next_ names the waypoint ahead and segmentU_ the progress along the
 * current curve segment; Restart sets them up and Update advances them until Arrive begins the
 * loop again or ends the run. Waypoint positions are looked up whenever they are needed, so a path
 * over moving objects follows them.
 */
#include "platform/presentation/path_mover.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/world.h"
#include "platform/math/rotation.h"

namespace platform {

void PathMover::describe(TypeInfo<PathMover>& t) {
  t.Field("waypoints", &PathMover::waypoints)
      .Field("waypointObjects", &PathMover::waypointObjects)
      .Field("speed", &PathMover::speed)
      .Field("lookAlongPath", &PathMover::lookAlongPath)
      .Field("turnSpeed", &PathMover::turnSpeed)
      .Field("smooth", &PathMover::smooth)
      .Field("loop", &PathMover::loop)
      .Field("startAtFirstWaypoint", &PathMover::startAtFirstWaypoint)
      .Field("onArrive", &PathMover::onArrive)
      .Method("Restart", &PathMover::Restart);
}

size_t PathMover::Count() const { return waypointObjects.empty() ? waypoints.size() : waypointObjects.size(); }

Vec3 PathMover::Waypoint(size_t i) const {
  if (waypointObjects.empty()) return waypoints[i];
  const Transform* t = waypointObjects[i].Get();
  return t ? t->Position() : start_;  // a destroyed waypoint object: back to the start
}

void PathMover::Restart() {
  started_ = true;
  arrived_ = false;
  next_ = 0;
  segmentU_ = 0;
  if (startAtFirstWaypoint && Count() > 0) {
    GetTransform().SetPosition(Waypoint(0));
    // The object already stands on waypoint 0, so it heads for 1. A path of one waypoint keeps 0
    // and arrives on its next moving update.
    next_ = Count() > 1 ? 1 : 0;
  }
  start_ = GetTransform().Position();
}

void PathMover::OnEnable() {
  // A run that was disabled midway keeps its progress and goes on from there.
  if (!started_ || arrived_) Restart();
}

// Catmull-Rom through start, w0, w1, …: segment i runs from point i−1 (the start for i = 0) to i.
Vec3 PathMover::CurvePoint(size_t segment, float u) const {
  const size_t n = Count();
  auto point = [&](long i) {
    if (i < 0) return start_;
    // Beyond the end the last waypoint is repeated, so the final segment still has four control
    // points.
    return Waypoint(size_t(std::min<long>(i, long(n) - 1)));
  };
  const long i = long(segment);
  // The first segment has no point before the start, so one is mirrored: with the start at 0 and
  // the first waypoint at 10, p0 is −10. The curve passes through p1 at u = 0 and p2 at u = 1.
  const Vec3 p0 = i - 2 >= -1 ? point(i - 2) : start_ + (start_ - point(0));
  const Vec3 p1 = point(i - 1), p2 = point(i), p3 = point(i + 1);
  const float u2 = u * u, u3 = u2 * u;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * u + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * u2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * u3);
}

void PathMover::Arrive() {
  if (loop) {
    next_ = 0;
    segmentU_ = 0;
    // The next lap's first segment runs from here, the last waypoint, back to waypoint 0.
    start_ = GetTransform().Position();
    return;
  }
  arrived_ = true;
  // Runs after arrived_ is set, so a handler that calls Restart is not undone.
  onArrive.Run(GetWorld().GetLog());
}

void PathMover::Update() {
  if (arrived_ || speed <= 0) return;
  if (Count() == 0) {
    if (!warnedEmpty_) Log("PathMover on \"" + GetGameObject().Name() + "\": no waypoints; it stays where it is");
    warnedEmpty_ = true;
    return;
  }
  Transform& t = GetTransform();
  const Vec3 before = t.Position();
  Vec3 position = before;
  float remaining = speed * GetWorld().GetTime().DeltaTime();
  float lap = 0;  // metres covered since the loop last began again
  // A short step at a time keeps the speed steady on curves and stops exactly on waypoints.
  while (remaining > 1e-5f && !arrived_) {
    if (!smooth) {
      const Vec3 target = Waypoint(size_t(next_));
      const float distance = glm::distance(position, target);
      // Distance left over goes into the next leg: with 3 m to spend and the waypoint 2 m away, 1
      // m remains. A distance of 0 also ends up here, which keeps it out of the division below.
      if (distance <= remaining) {
        position = target;
        remaining -= distance;
        lap += distance;
        if (size_t(++next_) >= Count()) {
          // Arrive takes the new start from the transform, so the position must be written first.
          // It is read back afterwards because an onArrive handler may have moved the object.
          t.SetPosition(position);
          Arrive();
          position = t.Position();
          // A looping path with nowhere to go (its waypoints all where the object stands: one
          // waypoint object it has caught up with) waits for the next frame.
          if (loop && lap < 1e-5f) break;
          lap = 0;
        }
      } else {
        position += (target - position) * (remaining / distance);
        remaining = 0;
      }
      continue;
    }
    const float step = std::min(remaining, 0.5f);
    const float du = 1e-3f;
    // Estimates how many metres the curve covers per unit of u, to turn a distance into a change
    // of u. At 20 m per unit, a step of 0.5 m adds 0.025. Where the rate is almost zero the
    // segment is simply finished, which avoids dividing by it.
    const float rate = glm::distance(CurvePoint(size_t(next_), segmentU_), CurvePoint(size_t(next_), std::min(1.0f, segmentU_ + du))) / du;
    segmentU_ += rate > 1e-4f ? step / rate : 1.0f;
    remaining -= step;
    if (segmentU_ >= 1.0f) {
      segmentU_ = 0;
      position = Waypoint(size_t(next_));
      if (size_t(++next_) >= Count()) {
        t.SetPosition(position);
        Arrive();
        position = t.Position();
      }
    } else {
      position = CurvePoint(size_t(next_), segmentU_);
    }
  }
  t.SetPosition(position);
  const Vec3 motion = position - before;
  // Motion this short gives no dependable direction, so the object keeps its rotation.
  if (lookAlongPath && glm::dot(motion, motion) > 1e-10f) {
    const Quat look = LookRotation(motion);
    const float dt = GetWorld().GetTime().DeltaTime();
    t.SetRotation(turnSpeed > 0 ? RotateTowards(t.Rotation(), look, turnSpeed * dt) : look);
  }
}

}  // namespace platform
