/*
 * Keeps a drawn line attached to four scene nodes by copying their world positions into its points
 * on every update.
 */
#include "missions/draw_line.h"

namespace game {

void DrawLine::Update() {
  LineRenderer* l = line.Get();
  if (!l) return;
  const Ref<GameObject>* nodes[] = {&cubeBottom, &MiddleBottom, &TopBottom, &Top2Bottom};
  // An unset node is skipped without shifting the rest: with MiddleBottom missing, point 1 stays
  // as it was and TopBottom still sets point 2.
  for (int i = 0; i < 4; ++i)
    if (const GameObject* node = nodes[i]->Get()) l->SetPosition(i, node->GetTransform().Position());
}

void DrawLine::describe(TypeInfo<DrawLine>& t) {
  t.Field("cubeBottom", &DrawLine::cubeBottom)
      .Field("MiddleBottom", &DrawLine::MiddleBottom)
      .Field("TopBottom", &DrawLine::TopBottom)
      .Field("Top2Bottom", &DrawLine::Top2Bottom)
      .Field("line", &DrawLine::line);
}

}  // namespace game
