#pragma once

namespace game {

/// Registers the progress components (coin labels, confirmation dialog) by name.
void RegisterProgressTypes();

/// Sets the progress' class-wide state back to its first values: the cached balance (read again
/// from the store), the coin labels and the confirmation dialog.
void ResetProgressState();

}  // namespace game
