#pragma once

namespace game {

/// Registers the missions' components (control point, tutorial controller) by name.
void RegisterMissionsTypes();

/// Sets the missions' class-wide state back to its first values.
void ResetMissionsState();

}  // namespace game
