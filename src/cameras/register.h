#pragma once

namespace game {

/// Registers the camera components (chase camera rig, LookForward, the follow camera steered by
/// swipes, CamOrbit, the cloud dome SCS, CaneraTumble, the aircraft's views: OrbitCam, TowerCam,
/// VelocityCam, CockpitCam) and their enums by name.
void RegisterCamerasTypes();

/// Sets the cameras' class-wide state back to its first values.
void ResetCamerasState();

}  // namespace game
