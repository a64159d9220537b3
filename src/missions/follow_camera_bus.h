#pragma once
// FollowCameraBus: the intro camera. It hangs below a camera anchor (`targetObj`) that rides on the
// bus and looks at `LookObj` every frame; ChangeTarget moves the anchor and the look-at point to
// their second places (`targetObj2`, `LookObj2`), which then ride on the bus too. The completed
// level's outro reuses it, aiming it through `LookObj`.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class FollowCameraBus : public Component {
 public:
  Ref<GameObject> targetObj, targetObj2;  // camera anchors
  Ref<GameObject> LookObj, LookObj2;      // look-at points

  void LateUpdate() override;
  /// targetObj2 takes targetObj's parent (keeping where it is); targetObj moves to targetObj2 and
  /// LookObj to LookObj2.
  void ChangeTarget();

  static void describe(TypeInfo<FollowCameraBus>& t);
};

}  // namespace game
