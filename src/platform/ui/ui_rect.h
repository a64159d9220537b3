#pragma once
// Rectangles and quads of the user interface, in canvas units or screen pixels (y up).
#include <array>

#include "platform/math/types.h"

namespace platform {

/// An axis-aligned rectangle.
struct UiRect {
  Vec2 min{0, 0}, max{0, 0};

  Vec2 Size() const { return max - min; }
  Vec2 Center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

/// Four corners: bottom left, top left, top right, bottom right (of the unrotated widget).
using UiQuad = std::array<Vec2, 4>;

/// The smallest rectangle around a quad.
UiRect BoundsOf(const UiQuad& quad);
/// Whether a point lies inside a quad (either winding; a quad without area contains nothing).
bool QuadContains(const UiQuad& quad, Vec2 p);

}  // namespace platform
