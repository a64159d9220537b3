#pragma once

namespace game {

/// Registers the menus' components (sound bank, scene loading, UI effects, back key, the menu
/// scene's pages, carousel and background) by name.
void RegisterMenusTypes();

/// Sets the menus' class-wide state back to its first values: the loading target, the back
/// action, the flags the gameplay scene leaves for the menu, the first-menu delay and every
/// `myScript`.
void ResetMenusState();

}  // namespace game
