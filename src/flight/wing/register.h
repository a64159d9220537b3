#pragma once

namespace game {

/// Registers the wing-based aircraft's components (body, wings and aerofoils, control surfaces,
/// ground effect, cockpit panel) and their enums by name.
void RegisterWingTypes();

}  // namespace game
