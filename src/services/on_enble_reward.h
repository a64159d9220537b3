#pragma once
// OnEnbleReward: on the level-complete reward page. Each time the page is enabled the back key's
// action becomes the level's GameManager.Call_HomeFromLC: the back key on the reward page goes to
// the menu.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class OnEnbleReward : public Component {
 public:
  void OnEnable() override;
};

}  // namespace game
