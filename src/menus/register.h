#pragma once

namespace game {

/// Registers the menus' components (sound bank, scene loading, UI effects, back key) by name.
void RegisterMenusTypes();

}  // namespace game
