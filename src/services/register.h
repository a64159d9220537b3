#pragma once

namespace game {

/// Registers the monetisation and services components by name.
void RegisterServicesTypes();

/// Sets the services' class-wide state back to its first values.
void ResetServicesState();

}  // namespace game
