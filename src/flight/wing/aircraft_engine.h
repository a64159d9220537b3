#pragma once
// AircraftEngine: the base of the wing-based aircraft's engines, what the aircraft and its
// instruments read of each: the revolutions per minute. Engines push the aircraft themselves.
#include "flight/wing/aircraft_attachment.h"

namespace game {

class AircraftEngine : public AircraftAttachment {
 public:
  /// Current revolutions per minute.
  virtual float GetRPM() const = 0;

 protected:
  AircraftEngine() = default;
};

}  // namespace game
