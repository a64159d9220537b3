#pragma once

namespace app {

/// Registers every component type of the engine layer and the game by name, once at start-up.
void RegisterAllTypes();

}  // namespace app
