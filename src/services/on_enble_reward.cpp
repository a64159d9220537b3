#include "services/on_enble_reward.h"

#include "menus/exit_pop_up.h"
#include "services/named_seam.h"

namespace game {

void OnEnbleReward::OnEnable() {
  const NamedSeam level(GetWorld(), "GameManager");
  Component* gameManager = level.Get();
  if (!gameManager) return;
  const Ref<Component> target(gameManager);
  // The action does nothing once the level's game manager is gone (a later scene).
  ExitPopUp::on_back = Conf::OnFinish(*gameManager, [target] {
    if (Component* c = target.Get()) c->CallMethod("Call_HomeFromLC");
  });
}

}  // namespace game
