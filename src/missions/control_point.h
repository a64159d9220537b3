#pragma once
// ControlPoint: the take-off control point of a level. Its class-wide `EnableControls` unlocks
// the tilt steering (TiltInput): roll and pitch tilt act only once the aeroplane has passed it.
// The flag lives here because the control point owns it; the prop's trigger behaviour (clearing
// the flag on its first frame, setting it when the aeroplane flies through) is built with the
// rest of the objective triggers.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class ControlPoint : public Component {
 public:
  /// The tilt controls act only while this is set (false when the process starts).
  static inline bool EnableControls = false;
};

}  // namespace game
