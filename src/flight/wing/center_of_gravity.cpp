/*
 * Copies the marker's local position to the root rigid body's centre of mass, through the same
 * Update at start and on every frame.
 */
#include "flight/wing/center_of_gravity.h"

#include "platform/physics/rigidbody.h"

namespace game {

void CenterOfGravity::Start() {
  Parent = &GetTransform().Root().GetGameObject();
  Update();  // before the first physics step
}

void CenterOfGravity::Update() {
  if (!Parent) return;
  Rigidbody* body = Parent->GetComponent<Rigidbody>();
  if (!body) return;
  const Vec3 local = GetTransform().LocalPosition();
  // Written only on a change, so an unmoved marker leaves the body alone.
  if (body->CenterOfMass() != local) body->SetCenterOfMass(local);
}

void CenterOfGravity::describe(TypeInfo<CenterOfGravity>& t) {
  t.Base<AircraftAttachment>().Field("Parent", &CenterOfGravity::Parent);
}

}  // namespace game
