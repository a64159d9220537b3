#pragma once
// Unit conversions of the wing-based aircraft's readouts (the values its gauges and labels use).

namespace game {

struct Conversions {
  static constexpr float MetersPerSecondToKnots = 1.94f;  // knots per m/s
  static constexpr float MetersToFeet = 3.28f;            // feet per metre
};

}  // namespace game
