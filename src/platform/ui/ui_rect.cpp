/*
 * Computes the bounding rectangle of a quad and tests points against convex quads such as rotated
 * widgets.
 */
#include "platform/ui/ui_rect.h"

#include <algorithm>

namespace platform {

UiRect BoundsOf(const UiQuad& quad) {
  UiRect r{quad[0], quad[0]};
  for (const Vec2& p : quad) {
    r.min = glm::min(r.min, p);
    r.max = glm::max(r.max, p);
  }
  return r;
}

bool QuadContains(const UiQuad& quad, Vec2 p) {
  bool anyPositive = false, anyNegative = false;
  float area = 0;
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 a = quad[i], b = quad[(i + 1) % 4];
    // The sign tells on which side of the edge the point lies; zero, on its line, counts for
    // neither side.
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive = anyPositive || cross > 0;
    anyNegative = anyNegative || cross < 0;
    // The sum is twice the signed area, so only its being zero matters.
    area += a.x * b.y - b.x * a.y;
  }
  return area != 0 && !(anyPositive && anyNegative);
}

}  // namespace platform
