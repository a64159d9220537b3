#pragma once
// PathMover: moves its object along waypoints at a steady speed once it is enabled (the menu
// aeroplane, the background camera). The path starts where the object stands unless
// startAtFirstWaypoint is set; waypoints are positions or, when waypointObjects is given, the
// current positions of those objects. At the last waypoint it stops and reports arrival (or
// starts again at the first with `loop`). Disabling pauses it; enabling again after it arrived
// runs the path again. Moves in Update, on scaled game time.
#include <vector>

#include "platform/core/method_binding.h"
#include "platform/core/type_info.h"

namespace platform {

class PathMover : public Component {
 public:
  std::vector<Vec3> waypoints;                // world metres
  std::vector<Ref<Transform>> waypointObjects;  // used instead of `waypoints` when given
  float speed = 10;                           // metres per second
  bool lookAlongPath = true;                  // turn the object's forward axis along the motion
  float turnSpeed = 0;                        // degrees per second while turning; 0: at once
  bool smooth = false;                        // a curve through the waypoints instead of straight legs
  bool loop = false;
  bool startAtFirstWaypoint = false;          // jump to the first waypoint when the path starts
  MethodBinding onArrive;                     // called once at the last waypoint

  /// Reached the last waypoint (and not looping).
  bool Arrived() const { return arrived_; }
  /// Index of the waypoint it is heading for.
  int NextWaypoint() const { return next_; }
  /// Starts the path again from the object's position.
  void Restart();

  static void describe(TypeInfo<PathMover>& t);
  void OnEnable() override;
  void Update() override;

 private:
  size_t Count() const;
  Vec3 Waypoint(size_t i) const;
  Vec3 CurvePoint(size_t segment, float u) const;  // smooth path: segment i runs to waypoint i
  void Arrive();

  bool started_ = false, arrived_ = false;
  int next_ = 0;
  float segmentU_ = 0;   // 0 … 1 along the current smooth segment
  Vec3 start_{0, 0, 0};  // where the path began (the first segment's start)
  bool warnedEmpty_ = false;
};

}  // namespace platform
