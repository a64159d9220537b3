#include "missions/help_manager.h"

namespace game {

void HelpManager::Awake() { myScript = this; }

void HelpManager::Off_HelpThrottle() {
  if (Throttle_Obj) Throttle_Obj->SetActive(false);
  if (HelpMObj) HelpMObj->SetActive(false);
}

void HelpManager::describe(TypeInfo<HelpManager>& t) {
  t.Field("HelpMObj", &HelpManager::HelpMObj)
      .Field("Throttle_Obj", &HelpManager::Throttle_Obj)
      .Method("Off_HelpThrottle", &HelpManager::Off_HelpThrottle);
}

}  // namespace game
