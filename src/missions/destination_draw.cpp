/*
 * Copies the positions of the listed objects to a line's points every frame, so the line follows
 * them when they move.
 */
#include "missions/destination_draw.h"

namespace game {

void DestinationDraw::Update() {
  LineRenderer* line = LineObj.Get();
  if (!line) return;
  // An empty entry leaves its point where it was, without shifting the later ones.
  for (size_t i = 0; i < DestinationPoints.size(); ++i)
    if (const GameObject* point = DestinationPoints[i].Get())
      line->SetPosition(int(i), point->GetTransform().Position());
}

void DestinationDraw::describe(TypeInfo<DestinationDraw>& t) {
  t.Field("DestinationPoints", &DestinationDraw::DestinationPoints).Field("LineObj", &DestinationDraw::LineObj);
}

}  // namespace game
