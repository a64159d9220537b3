/*
 * Keeps an object's recent positions as time-stamped points in a ring buffer, the oldest at head_.
 * Step drops expired points and then, while emitting, adds the current position once the object
 * has moved far enough. Enabling clears the trail, so nothing joins it to the place where it was
 * disabled.
 */
#include "platform/presentation/trail_renderer.h"

#include <glm/geometric.hpp>

#include "platform/core/world.h"
#include "platform/presentation/presentation_service.h"

namespace platform {

void TrailRenderer::describe(TypeInfo<TrailRenderer>& t) {
  t.Field("time", &TrailRenderer::time)
      .Field("startWidth", &TrailRenderer::startWidth)
      .Field("endWidth", &TrailRenderer::endWidth)
      .Field("startColor", &TrailRenderer::startColor)
      .Field("endColor", &TrailRenderer::endColor)
      .Field("minVertexDistance", &TrailRenderer::minVertexDistance)
      .Field("emitting", &TrailRenderer::emitting)
      .Method("Clear", &TrailRenderer::Clear);
}

void TrailRenderer::OnEnable() {
  Clear();
  if (PresentationService* p = FindPresentation(*this)) p->TrailList().Add(*this);
}

void TrailRenderer::OnDisable() {
  if (PresentationService* p = GetWorld().Get<PresentationService>()) p->TrailList().Remove(*this);
}

void TrailRenderer::Clear() {
  head_ = 0;
  count_ = 0;
}

void TrailRenderer::Push(const TrailPoint& p) {
  if (count_ == ring_.size()) {
    std::vector<TrailPoint> grown(std::max<size_t>(16, ring_.size() * 2));
    // Copying in age order unrolls the ring, which is why head_ goes back to 0.
    for (size_t i = 0; i < count_; ++i) grown[i] = Point(i);
    ring_ = std::move(grown);
    head_ = 0;
  }
  // With 16 slots, head_ 14 and 5 points, the new one goes to 19 % 16 = 3.
  ring_[(head_ + count_) % ring_.size()] = p;
  ++count_;
}

void TrailRenderer::Step(double now) {
  // Points are in time order, so the first one young enough ends the search. This runs before the
  // emitting test so that a trail no longer emitting still dies away.
  while (count_ > 0 && now - Point(0).time > double(time)) {
    head_ = (head_ + 1) % ring_.size();
    --count_;
  }
  if (!emitting) return;
  const Vec3 here = GetTransform().Position();
  if (count_ == 0 || glm::distance(Point(count_ - 1).position, here) >= minVertexDistance) Push({here, now});
}

}  // namespace platform
