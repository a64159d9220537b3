#include "cameras/register.h"

#include "cameras/auto_cam.h"
#include "cameras/look_forward.h"
#include "cameras/orbit_cam.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterCamerasTypes() {
  AddClassWideReset("cameras", &ResetCamerasState);
  AbstractTargetFollower::RegisterEnums();
  RegisterType<AutoCam>("AutoCam");
  RegisterType<LookForward>("LookForward");
  RegisterType<OrbitCam>("OrbitCam");
}

void ResetCamerasState() {
  AutoCam::myScript.Reset();
  AutoCam::CanFollow = false;
  OrbitCam::myScript.Reset();
}

}  // namespace game
