/*
 * Keeps the points of a line and hands them out in world space. positionCount and positions are
 * separate fields that can be set apart from each other, so Awake and SetPosition bring them back
 * in step. Enabling and disabling adds the component to the presentation service's line list and
 * takes it out.
 */
#include "platform/presentation/line_renderer.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/presentation/presentation_service.h"

namespace platform {

void LineRenderer::describe(TypeInfo<LineRenderer>& t) {
  t.Field("positionCount", &LineRenderer::positionCount)
      .Field("positions", &LineRenderer::positions)
      .Field("startWidth", &LineRenderer::startWidth)
      .Field("endWidth", &LineRenderer::endWidth)
      .Field("startColor", &LineRenderer::startColor)
      .Field("endColor", &LineRenderer::endColor)
      .Field("useWorldSpace", &LineRenderer::useWorldSpace)
      .Field("loop", &LineRenderer::loop);
}

void LineRenderer::Awake() { SetPositionCount(positionCount); }

void LineRenderer::OnEnable() {
  if (PresentationService* p = FindPresentation(*this)) p->LineList().Add(*this);
}

void LineRenderer::OnDisable() {
  if (PresentationService* p = GetWorld().Get<PresentationService>()) p->LineList().Remove(*this);
}

// A negative count becomes 0. Growing adds points at the origin, shrinking drops the last ones,
// and the rest keep their values.
void LineRenderer::SetPositionCount(int count) {
  positionCount = std::max(0, count);
  positions.resize(size_t(positionCount), Vec3{0, 0, 0});
}

void LineRenderer::SetPosition(int index, Vec3 position) {
  if (positions.size() != size_t(positionCount)) SetPositionCount(positionCount);
  if (index < 0 || index >= positionCount) {
    // Warns once per renderer, whatever the index, so a call repeated every frame does not flood
    // the log.
    if (!warnedIndex_)
      Log("LineRenderer on \"" + GetGameObject().Name() + "\": point " + std::to_string(index) + " is outside its " +
          std::to_string(positionCount) + " points (give it a positionCount that fits)");
    warnedIndex_ = true;
    return;
  }
  positions[size_t(index)] = position;
}

Vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && size_t(index) < positions.size() ? positions[size_t(index)] : Vec3{0, 0, 0};
}

void LineRenderer::WorldPositions(std::vector<Vec3>& out) const {
  out.clear();
  // Uses the smaller size, as the two may differ here: a positionCount of 5 with 3 positions gives
  // 3 points. No closing point is added for loop.
  const size_t n = std::min(positions.size(), size_t(std::max(0, positionCount)));
  for (size_t i = 0; i < n; ++i) out.push_back(useWorldSpace ? positions[i] : GetTransform().TransformPoint(positions[i]));
}

}  // namespace platform
