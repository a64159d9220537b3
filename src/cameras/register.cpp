#include "cameras/register.h"

#include "cameras/auto_cam.h"
#include "cameras/look_forward.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterCamerasTypes() {
  AddClassWideReset("cameras", &ResetCamerasState);
  AbstractTargetFollower::RegisterEnums();
  RegisterType<AutoCam>("AutoCam");
  RegisterType<LookForward>("LookForward");
}

void ResetCamerasState() {
  AutoCam::myScript.Reset();
  AutoCam::CanFollow = false;
}

}  // namespace game
