#pragma once

namespace game {

/// Registers the camera components (chase camera rig, LookForward, the orbit view) and their enums by name.
void RegisterCamerasTypes();

/// Sets the cameras' class-wide state back to its first values.
void ResetCamerasState();

}  // namespace game
