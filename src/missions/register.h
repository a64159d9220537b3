#pragma once

namespace game {

/// Registers the missions' components (the level run, props, objective triggers, clock, tutorial,
/// task pop-up, the HUD's game state and continue offers, crash, pause and the victory page) by
/// name.
void RegisterMissionsTypes();

/// Sets the missions' class-wide state back to its first values.
void ResetMissionsState();

}  // namespace game
