#include "services/on_enble_reward.h"

#include "menus/exit_pop_up.h"
#include "missions/game_manager.h"

namespace game {

void OnEnbleReward::OnEnable() {
  // The action does nothing once the level's game manager is gone (a later scene).
  if (GameManager* level = GameManager::myScript.Get())
    ExitPopUp::on_back = Conf::OnFinish::Of(*level, &GameManager::Call_HomeFromLC);
}

}  // namespace game
