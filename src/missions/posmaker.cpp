/*
 * Clears what hangs below a start pose and puts one control point there, guarded by a flag that is
 * also a described field.
 */
#include "missions/posmaker.h"

#include "missions/tags.h"
#include "platform/render/mesh_renderer.h"

namespace game {

void POSMAKER::Start() {
  if (init) return;
  init = true;
  World& world = GetWorld();
  Transform& self = GetTransform();
  while (self.ChildCount() > 0) world.DestroyImmediate(self.Child(self.ChildCount() - 1)->GetGameObject());
  // A failed load or copy leaves the pose without a control point, and init is already true, so
  // Start does not try again.
  if (const auto controlPoint = world.GetResources().Load("Props/ControlPoint")) {
    if (GameObject* point = world.Instantiate(*controlPoint, &self)) {
      point->GetTransform().SetLocalPosition(kControlPointOffset);
      point->GetTransform().SetLocalEulerAngles(kControlPointAngles);
      point->SetName(kControlPointName);
    }
  }
  // Only the renderer goes; the object stays as the control point's parent.
  if (auto* marker = GetGameObject().GetComponent<MeshRenderer>()) world.DestroyImmediate(*marker);
}

void POSMAKER::describe(TypeInfo<POSMAKER>& t) { t.Field("init", &POSMAKER::init); }

}  // namespace game
