#include "missions/register.h"

#include "missions/control_point.h"
#include "missions/help_manager.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterMissionsTypes() {
  AddClassWideReset("missions", &ResetMissionsState);
  RegisterType<ControlPoint>("ControlPoint");
  RegisterType<HelpManager>("HelpManager");
}

void ResetMissionsState() {
  ControlPoint::EnableControls = false;
  HelpManager::myScript.Reset();
}

}  // namespace game
