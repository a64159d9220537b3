#pragma once

namespace game {

/// Registers the arcade aeroplane's components (flight model, pilot input and its widgets, brakes,
/// sounds and animated parts) and their enums by name.
void RegisterFlightTypes();

}  // namespace game
