#pragma once

namespace game {

/// Registers the wing-based aircraft's components (body, wings and aerofoils, control surfaces,
/// engines and prop wash, ground effect, undercarriage, instruments and animated controls,
/// cockpit panel) and their enums by name.
void RegisterWingTypes();

/// Sets the wing-based aircraft's class-wide state back to its first values.
void ResetWingState();

}  // namespace game
