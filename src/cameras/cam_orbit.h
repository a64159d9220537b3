#pragma once
// CamOrbit: turns its object about the vertical axis every frame by the angle at which the
// pointer stands from a reference direction (`lastFramePos`, seen from the screen's centre).
// The turn goes on each frame; it stops only while the pointer lies on the reference direction.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class CamOrbit : public Component {
 public:
  Vec2 lastFramePos{0, 0};  // pixels: the reference point

  void Update() override;
  static void describe(TypeInfo<CamOrbit>& t);
};

}  // namespace game
