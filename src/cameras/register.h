#pragma once

namespace game {

/// Registers the camera components (chase camera rig, LookForward) and their enums by name.
void RegisterCamerasTypes();

}  // namespace game
