#pragma once
// LookForward: sits on another object's position and faces its direction of travel; standing
// still it keeps its last facing.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class LookForward : public Component {
 public:
  Ref<Transform> t;     // the object to sit on
  Vec3 old{0, 0, 0};    // own position after the last turn
  Vec3 diff{0, 0, 0};   // last movement

  void Start() override;
  void LateUpdate() override;

  static void describe(TypeInfo<LookForward>& ti);
};

}  // namespace game
