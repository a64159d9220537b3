#pragma once
// AircraftAttachment: the base of every part of the wing-based aircraft that the aircraft
// switches between controlled and uncontrolled (wings, control surfaces, engines, prop wash,
// ground effect, the centre-of-gravity marker, the yoke). `Controllable` stays false until the
// aircraft enables control.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AircraftAttachment : public Component {
 public:
  bool Controllable = false;

  void SetControllable(bool controllable) { Controllable = controllable; }

  static void describe(TypeInfo<AircraftAttachment>& t);

 protected:
  AircraftAttachment() = default;
};

}  // namespace game
