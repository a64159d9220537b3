/*
 * Evaluates a value over time from sorted keys, joining neighbours with cubic Hermite segments.
 * The factory functions differ only in the slopes they give the keys; all go through the
 * constructor, which sorts by time, and Evaluate relies on that order.
 */
#include "platform/math/curve.h"

#include <algorithm>

namespace platform {

Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  // Stable, so keys with equal times keep their given order, which decides the two sides of a
  // jump.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::Linear(const std::vector<std::pair<float, float>>& points) {
  // A Hermite segment whose end slopes both equal its chord's slope is that chord.
  std::vector<CurveKey> keys;
  keys.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    const auto slope = [&](size_t a, size_t b) {
      const float dt = points[b].first - points[a].first;
      return dt != 0 ? (points[b].second - points[a].second) / dt : 0.0f;
    };
    // Each point takes the slope of the segment on either side, so corners stay sharp. Slopes come
    // from neighbours in the list, before sorting, so points belong in time order.
    const float in = i > 0 ? slope(i - 1, i) : 0.0f;
    const float out = i + 1 < points.size() ? slope(i, i + 1) : 0.0f;
    keys.push_back({points[i].first, points[i].second, in, out});
  }
  return Curve(std::move(keys));
}

Curve Curve::Smooth(const std::vector<std::pair<float, float>>& points) {
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    // The slope runs from the previous point to the next; at the ends the point stands in for its
    // missing neighbour. For (0,0), (1,1), (3,2) the slopes are 1, 2/3 and 1/2.
    const auto& prev = points[i == 0 ? i : i - 1];
    const auto& next = points[i + 1 < points.size() ? i + 1 : i];
    const float dt = next.first - prev.first;
    const float slope = dt != 0 ? (next.second - prev.second) / dt : 0.0f;
    keys.push_back({points[i].first, points[i].second, slope, slope});
  }
  return Curve(std::move(keys));
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // The two returns above guarantee a key on each side of t. At a time shared by inner keys, `a`
  // is the last of them, so the later value wins.
  const auto it = std::upper_bound(keys_.begin(), keys_.end(), t,
                                   [](float v, const CurveKey& k) { return v < k.time; });
  const CurveKey& b = *it;
  const CurveKey& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (t - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per unit of time, so dt scales them to the segment. From (0,0) to (2,4) with
  // slopes 2, t = 1 gives 0 + 0.5 + 2 − 0.5 = 2.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace platform
