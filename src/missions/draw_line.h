#pragma once
// DrawLine: a guide line through four marker nodes. Each frame the four points of `line` go, in
// this order, to the world positions of cubeBottom, MiddleBottom, TopBottom and Top2Bottom (the
// scene gives the line four points).
#include "platform/core/engine.h"
#include "platform/presentation/line_renderer.h"

namespace game {

using namespace platform;

class DrawLine : public Component {
 public:
  Ref<GameObject> cubeBottom, MiddleBottom, TopBottom, Top2Bottom;
  Ref<LineRenderer> line;

  void Update() override;

  static void describe(TypeInfo<DrawLine>& t);
};

}  // namespace game
