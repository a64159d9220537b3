/*
 * Makes the camera components known by name and hooks their shared static state into the
 * class-wide reset. RegisterCamerasTypes passes ResetCamerasState on as a callback rather than
 * running it.
 */
#include "cameras/register.h"

#include "cameras/auto_cam.h"
#include "cameras/cam_orbit.h"
#include "cameras/camera_smooth_follow_with_rotation.h"
#include "cameras/canera_tumble.h"
#include "cameras/cockpit_cam.h"
#include "cameras/look_forward.h"
#include "cameras/orbit_cam.h"
#include "cameras/scs.h"
#include "cameras/tower_cam.h"
#include "cameras/velocity_cam.h"
#include "platform/core/class_wide_state.h"

namespace game {

void RegisterCamerasTypes() {
  AddClassWideReset("cameras", &ResetCamerasState);
  AbstractTargetFollower::RegisterEnums();
  RegisterType<AutoCam>("AutoCam");
  RegisterType<LookForward>("LookForward");
  RegisterType<CameraSmoothFollowWithRotation>("CameraSmoothFollowWithRotation");
  RegisterType<CamOrbit>("CamOrbit");
  RegisterType<SCS>("SCS");
  RegisterType<CaneraTumble>("CaneraTumble");
  RegisterType<OrbitCam>("OrbitCam");
  RegisterType<TowerCam>("TowerCam");
  RegisterType<VelocityCam>("VelocityCam");
  RegisterType<CockpitCam>("CockpitCam");
}

// Static members outlive the objects that set them, so a new mutable static in these cameras needs
// a line here. Clearing CanFollow makes the chase camera wait for the level flow again.
void ResetCamerasState() {
  AutoCam::myScript.Reset();
  AutoCam::CanFollow = false;
  CameraSmoothFollowWithRotation::Instance.Reset();
  OrbitCam::myScript.Reset();
}

}  // namespace game
