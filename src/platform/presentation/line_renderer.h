#pragma once
// LineRenderer: a polyline the front end draws (a route through the destinations, a guide
// line). The scene sets how many points it has; game code moves them.
#include <vector>

#include "platform/core/type_info.h"

namespace platform {

class LineRenderer : public Component {
 public:
  int positionCount = 2;
  std::vector<Vec3> positions;  // metres; world space, or local to the object without useWorldSpace
  float startWidth = 0.2f, endWidth = 0.2f;  // metres
  Color startColor, endColor;
  bool useWorldSpace = true;
  bool loop = false;            // joins the last point to the first

  /// Sets the number of points (new ones at the origin).
  void SetPositionCount(int count);
  /// Moves one point; an index outside 0 … positionCount − 1 is refused (logged once).
  void SetPosition(int index, Vec3 position);
  Vec3 GetPosition(int index) const;
  /// The points in world space, for drawing.
  void WorldPositions(std::vector<Vec3>& out) const;

  static void describe(TypeInfo<LineRenderer>& t);
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool warnedIndex_ = false;
};

}  // namespace platform
