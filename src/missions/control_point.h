#pragma once
// ControlPoint: the take-off control point of a level. Its class-wide `EnableControls` unlocks
// the tilt steering (TiltInput): roll and pitch tilt act only once the aeroplane has passed it.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class ControlPoint : public Component {
 public:
  /// The tilt controls act only while this is set (false when the process starts).
  static inline bool EnableControls = false;
};

}  // namespace game
