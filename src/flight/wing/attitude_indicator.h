#pragma once
// AttitudeIndicator: the artificial horizon's ball, in the aircraft's tree. Each frame it turns
// to look along the aircraft's heading with world up (so it keeps level with the real horizon)
// and then negates the pitch of its local Euler angles: seen from the pilot's side of the ball,
// the horizon line then drops as the nose rises and, in a bank, rises on the side of the lowered
// wing, as the real horizon does. A picture of the
// horizon on its face (offset toward the pilot from its centre, as on a ball's surface) moves
// with it; on a canvas the offset shows the pitch as the horizon's rise and fall.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class AttitudeIndicator : public Component {
 public:
  void Start() override;
  void Update() override;

  static void describe(TypeInfo<AttitudeIndicator>&) {}

 private:
  Ref<Transform> root_;  // the aircraft's root
};

}  // namespace game
