/*
 * Copies the target's position in LateUpdate, then looks along the step just made.
 */
#include "cameras/look_forward.h"

namespace game {

// The first facing therefore runs from the object's own starting place toward the target.
void LookForward::Start() { old = GetTransform().Position(); }

void LookForward::LateUpdate() {
  if (!t) return;
  Transform& self = GetTransform();
  self.SetPosition(t->Position());
  const Vec3 position = self.Position();
  diff = position - old;
  if (glm::length(diff) > 0) {
    self.LookAt(position + diff, axis::Up);
    old = position;
  }
}

void LookForward::describe(TypeInfo<LookForward>& ti) { ti.Field("t", &LookForward::t); }

}  // namespace game
