#pragma once
// DestinationDraw: a route line through the level's destinations, in list order. Each frame point
// i of `LineObj` goes to the world position of DestinationPoints[i]; the scene gives the line as
// many points as there are destinations (a line with fewer takes only the first ones and logs).
#include <vector>

#include "platform/core/engine.h"
#include "platform/presentation/line_renderer.h"

namespace game {

using namespace platform;

class DestinationDraw : public Component {
 public:
  std::vector<Ref<GameObject>> DestinationPoints;
  Ref<LineRenderer> LineObj;

  void Update() override;

  static void describe(TypeInfo<DestinationDraw>& t);
};

}  // namespace game
