#include "missions/follow_camera_bus.h"

namespace game {

void FollowCameraBus::LateUpdate() {
  // After the frame's moves (the bus's tween runs before LateUpdate), so the bus never leaves the
  // middle of the picture.
  if (LookObj) GetTransform().LookAt(LookObj->GetTransform().Position());
}

void FollowCameraBus::ChangeTarget() {
  if (!targetObj || !targetObj2) return;
  Transform& anchor = targetObj->GetTransform();
  Transform& second = targetObj2->GetTransform();
  second.SetParent(anchor.Parent(), /*worldPositionStays=*/true);
  anchor.SetPosition(second.Position());
  if (LookObj && LookObj2) LookObj->GetTransform().SetPosition(LookObj2->GetTransform().Position());
}

void FollowCameraBus::describe(TypeInfo<FollowCameraBus>& t) {
  t.Field("targetObj", &FollowCameraBus::targetObj)
      .Field("targetObj2", &FollowCameraBus::targetObj2)
      .Field("LookObj", &FollowCameraBus::LookObj)
      .Field("LookObj2", &FollowCameraBus::LookObj2)
      .Method("ChangeTarget", &FollowCameraBus::ChangeTarget);
}

}  // namespace game
