#pragma once
// StarCount: the trigger of a star or of a checkpoint (a child of the prop). When the player's
// body flies into it, once: a star adds one to the level run's stars; a checkpoint counts, moves
// the respawn pose here (with the aeroplane's rotation at that moment) and chimes. Then the prop
// goes.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

using namespace platform;

class StarCount : public Component {
 public:
  bool ISStar = true;        // a star; false: a checkpoint
  bool Is_OnlyOnce = false;  // set on the first frame; cleared when it fires

  void Start() override { Is_OnlyOnce = true; }
  void OnTriggerEnter(Collider& other) override;

  static void describe(TypeInfo<StarCount>& t);

 private:
  bool handled_ = false;
};

}  // namespace game
