#pragma once
// TrailRenderer: a ribbon left behind a moving object (wing-tip trails, a star's streak). It
// keeps the points the object passed for `time` seconds of game time; the front end draws them
// from the oldest to the object's current position, narrowing from startWidth to endWidth.
// A trail switched on (enabled) starts empty; with `emitting` off it adds no points and the
// ribbon runs out.
#include <vector>

#include "platform/core/type_info.h"

namespace platform {

struct TrailPoint {
  Vec3 position{0, 0, 0};  // world metres
  double time = 0;         // game clock when it was laid, seconds
};

class TrailRenderer : public Component {
 public:
  float time = 1;                 // seconds a point lasts
  float startWidth = 0.5f;        // metres, at the object
  float endWidth = 0;             // metres, at the oldest point
  Color startColor;
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f; // metres the object moves before a new point is laid
  bool emitting = true;

  /// Forgets every point.
  void Clear();
  /// Points from the oldest to the newest (the object's current position follows them).
  size_t PointCount() const { return count_; }
  const TrailPoint& Point(size_t i) const { return ring_[(head_ + i) % ring_.size()]; }

  /// Adds and drops points (PresentationService, Render stage); `now` is the game clock.
  void Step(double now);

  static void describe(TypeInfo<TrailRenderer>& t);
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Push(const TrailPoint& p);

  std::vector<TrailPoint> ring_;  // grows (doubling) only while the trail gets longer
  size_t head_ = 0, count_ = 0;
};

}  // namespace platform
