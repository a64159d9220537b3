#pragma once

namespace game {

/// Registers the monetisation and services components by name.
void RegisterServicesTypes();

}  // namespace game
