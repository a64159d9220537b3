/*
 * Builds a height field from a grid of samples. SetHeights only stores the grid and flags the
 * change; BuildShape validates it, converts the samples to metres, and places the field so that
 * its first sample sits at the object's origin.
 */
#include "platform/physics/terrain_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ground_field.h"
#include "platform/physics/physics_internal.h"

namespace platform {

void TerrainCollider::SetHeights(Vec3 size, int columns, int rows, std::vector<float> heights) {
  size_ = size;
  columns_ = columns;
  rows_ = rows;
  heights_ = std::move(heights);
  ShapeChanged();
}

bool TerrainCollider::BuildShape(detail::ShapeBuilder& builder) const {
  // Two samples per axis make one cell; fewer would also make the spacing below divide by zero or
  // less.
  if (columns_ < 2 || rows_ < 2)
    return builder.Fail("\"columns\" and \"rows\" must be at least 2, got " + std::to_string(columns_) + " × " +
                        std::to_string(rows_));
  if (!(size_.x > 0 && size_.z > 0 && size_.y >= 0) || !std::isfinite(size_.x + size_.y + size_.z))
    return builder.Fail("\"size\" must be [width > 0, height ≥ 0, length > 0]");
  const size_t samples = size_t(columns_) * size_t(rows_);
  // An empty list is allowed and leaves the zero-filled grid flat.
  if (!heights_.empty() && heights_.size() != samples)
    return builder.Fail("\"heights\" holds " + std::to_string(heights_.size()) + " values, the grid " +
                        std::to_string(columns_) + " × " + std::to_string(rows_) + " needs " + std::to_string(samples));
  for (size_t i = 0; i < heights_.size(); ++i)
    if (!std::isfinite(heights_[i])) return builder.Fail("heights[" + std::to_string(i) + "] is not a number");

  detail::ShapeData& out = builder.Out();
  const Vec3 s = builder.Scale();
  const float metresPerUnit = size_.y * s.y;
  out.heights.assign(samples, 0.0f);
  // With size.y 300 and scale 1, a sample of 0.1 becomes 30 m.
  for (size_t i = 0; i < heights_.size(); ++i) out.heights[i] = heights_[i] * metresPerUnit;
  const auto [lo, hi] = std::minmax_element(out.heights.begin(), out.heights.end());
  const float minHeight = *lo, maxHeight = *hi;
  // The field receives a pointer into out.heights, so the heights are filled in beforehand.
  auto field = std::make_unique<detail::GroundField>(columns_, rows_, out.heights.data(), minHeight, maxHeight, 1, false);
  // Spacing is width over cells, not samples: 2000 m with 129 columns gives 15.625 m. The y factor
  // stays 1 because the heights are already in metres.
  field->setLocalScaling(btVector3(size_.x * s.x / float(columns_ - 1), 1.0f, size_.z * s.z / float(rows_ - 1)));
  out.shape = std::move(field);
  // Bullet centres the field on its bounds; the grid's first sample sits at the object's origin.
  const float middle = 0.5f * (minHeight + maxHeight);
  // The offset is in unscaled local units, so the scale is divided out again: heights 0 to 30 m
  // under a y scale of 2 give 15 / 2 = 7.5. A y scale of 0 uses 0 instead of dividing.
  out.localOffset = {0.5f * size_.x, s.y > 0 ? middle / s.y : 0.0f, 0.5f * size_.z};
  out.concave = true;
  return true;
}

void TerrainCollider::describe(TypeInfo<TerrainCollider>& t) {
  t.Base<Collider>()
      .Field("size", &TerrainCollider::size_)
      .Field("columns", &TerrainCollider::columns_)
      .Field("rows", &TerrainCollider::rows_)
      .Field("heights", &TerrainCollider::heights_);
}

}  // namespace platform
