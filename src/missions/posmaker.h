#pragma once
// POSMAKER: on a start pose object, places the take-off control point ("Props/ControlPoint",
// named "ControlPoint") 2150 m ahead of the pose along its forward axis and 47 m above it, once,
// on its first frame; it also takes away the marker mesh that shows the pose while authoring.
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class POSMAKER : public Component {
 public:
  /// Where the control point lies from the start pose (m, local axes) and how it is turned.
  static constexpr Vec3 kControlPointOffset{0, 47, 2150};
  static constexpr Vec3 kControlPointAngles{0, -90, 0};

  bool init = false;  // set once the control point has been placed

  void Start() override;

  static void describe(TypeInfo<POSMAKER>& t);
};

}  // namespace game
