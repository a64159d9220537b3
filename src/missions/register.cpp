#include "missions/register.h"

#include "missions/control_point.h"
#include "missions/help_manager.h"

namespace game {

void RegisterMissionsTypes() {
  RegisterType<ControlPoint>("ControlPoint");
  RegisterType<HelpManager>("HelpManager");
}

}  // namespace game
