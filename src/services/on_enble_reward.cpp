#include "services/on_enble_reward.h"

#include "menus/exit_pop_up.h"
#include "missions/game_manager.h"
#include "missions/later_rules.h"

namespace game {

void OnEnbleReward::OnEnable() {
  GameManager* gameManager = GameManager::myScript.Get();
  if (!gameManager) return;
  // The action does nothing once the level's game manager is gone (a later scene); the way home
  // runs as soon as the level end gives GameManager its Call_HomeFromLC.
  ExitPopUp::on_back = Conf::OnFinish(*gameManager, [level = Ref<GameManager>(gameManager)] {
    if (GameManager* g = level.Get()) RunLaterRule(*g, "Call_HomeFromLC");
  });
}

}  // namespace game
