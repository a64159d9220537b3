#pragma once
// HelpObj: the trigger of a help prop. When the player's body enters it, once, it shows the first
// hint its flags name, in this order: wait, collect, checkpoint, landing (Speedhelp), landing off;
// with no flag, the tilt hint.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

using namespace platform;

class HelpObj : public Component {
 public:
  bool Is_OnlyOnce = true;  // true until it fires (set again on the first frame)
  bool WaitHelp = false;
  bool CollectHelp = false;
  bool CheckpointHelp = false;
  bool Speedhelp = false;
  bool landingOffhelp = false;

  void Start() override { Is_OnlyOnce = true; }
  void OnTriggerEnter(Collider& other) override;

  static void describe(TypeInfo<HelpObj>& t);
};

}  // namespace game
