#pragma once

namespace game {

/// Registers the progress components (coin labels, confirmation dialog, countries, levels, the
/// level reward and the hangar) by name.
void RegisterProgressTypes();

/// Sets the progress' class-wide state back to its first values: the cached balance (read again
/// from the store), the coin labels, the confirmation dialog, the country choice, the captured
/// level reward and the pages' references.
void ResetProgressState();

}  // namespace game
