#pragma once

namespace game {

/// Registers the arcade aeroplane's components (flight model, pilot input and its widgets, brakes,
/// sounds and animated parts) and their enums by name.
void RegisterFlightTypes();

/// Sets the arcade aeroplane's class-wide state back to its first values: the virtual axes and
/// buttons, the brake flag and every `myScript`.
void ResetFlightState();

}  // namespace game
