#pragma once

namespace game {

/// Registers the progress components (coin labels, confirmation dialog) by name.
void RegisterProgressTypes();

}  // namespace game
