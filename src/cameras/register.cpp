#include "cameras/register.h"

#include "cameras/auto_cam.h"
#include "cameras/look_forward.h"

namespace game {

void RegisterCamerasTypes() {
  AbstractTargetFollower::RegisterEnums();
  RegisterType<AutoCam>("AutoCam");
  RegisterType<LookForward>("LookForward");
}

}  // namespace game
