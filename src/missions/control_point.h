#pragma once
// ControlPoint: the take-off control point of a level, placed 2150 m ahead of the start pose by
// POSMAKER. Its class-wide `EnableControls` unlocks the tilt steering (TiltInput): roll and pitch
// tilt act only once the aeroplane has passed it. Any collider entering its trigger unlocks them
// and frees the player aeroplane's rigid body of its constraints.
#include "platform/core/engine.h"
#include "platform/physics/collider.h"

namespace game {

using namespace platform;

class ControlPoint : public Component {
 public:
  /// The tilt controls act only while this is set (false when the process starts).
  static inline bool EnableControls = false;

  void Start() override { EnableControls = false; }
  void OnTriggerEnter(Collider& other) override;
};

}  // namespace game
