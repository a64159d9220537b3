#pragma once
// RudderPedal: one of the cockpit's rudder pedals, moving with the rudder. Each frame it slides
// from its rest position along `TranslateAxis` by the controller's axis × `DeflectionMeters`
// (a pair: one pedal's controller inverted, so one comes forward as the other goes back).
#include "flight/wing/input_controller.h"
#include "platform/core/engine.h"

namespace game {

using namespace platform;

class RudderPedal : public Component {
 public:
  Vec3 TranslateAxis{0, 0, 1};  // local; normalised on the first frame
  float DeflectionMeters = 0.1f;
  InputController Controller;
  Vec3 InitialPosition{0, 0, 0};

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<RudderPedal>& t);
};

}  // namespace game
