#pragma once
// SCS: a sky or cloud dome that spins slowly about its vertical axis and, after every other
// per-frame update, follows the player over the ground while it keeps its own height.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class SCS : public Component {
 public:
  Ref<Transform> Player;
  float CloudsSpeed = 1;  // degrees per second

  void Update() override;
  void LateUpdate() override;
  static void describe(TypeInfo<SCS>& t);
};

}  // namespace game
