#pragma once

namespace game {

/// Registers the missions' components (control point, tutorial controller) by name.
void RegisterMissionsTypes();

}  // namespace game
