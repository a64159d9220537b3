#pragma once

namespace game {

/// Registers the menus' components (sound bank, scene loading, UI effects, back key) by name.
void RegisterMenusTypes();

/// Sets the menus' class-wide state back to its first values: the loading target, the back
/// action and every `myScript`.
void ResetMenusState();

}  // namespace game
