/*
 * Inserts a new object between the camera and its former parent, so that turning the new object
 * swings the camera around the pivot point.
 */
#include "cameras/canera_tumble.h"

namespace game {

void CaneraTumble::startCamFun() {
  if (!pivotPoint) {
    Log("CaneraTumble on \"" + GetTransform().Path() + "\": no pivotPoint to turn the camera around");
    return;
  }
  Transform& camera = GetTransform();
  // The parent is read first because SetParent replaces it; both reparenting calls keep world
  // poses, so the view does not jump.
  Transform* former = camera.Parent();
  GameObject& pivot = GetWorld().CreateObject("camParent");
  pivot.GetTransform().SetPosition(pivotPoint->Position());
  camera.SetParent(&pivot.GetTransform(), /*worldPositionStays=*/true);
  pivot.GetTransform().SetParent(former, /*worldPositionStays=*/true);
  camParent = &pivot;
}

void CaneraTumble::describe(TypeInfo<CaneraTumble>& t) {
  t.Field("pivotPoint", &CaneraTumble::pivotPoint).Method("startCamFun", &CaneraTumble::startCamFun);
}

}  // namespace game
