#pragma once
// RudderControls: a rudder slider centred on 1. Released, it springs back to the centre over
// `ResetTime` seconds. Its value is logged each frame; the flight model does not read it.
#include "platform/core/engine.h"
#include "platform/ui/slider.h"

namespace game {

using namespace platform;

class RudderControls : public Component {
 public:
  static inline Ref<RudderControls> myScript;
  static constexpr float kCentre = 1;

  float ResetTime = 0.25f;  // seconds back to the centre
  Ref<Slider> RudderSlider;
  float RudderValue = 0;    // slider value − 1

  void Awake() override;
  void Update() override;
  /// Bound to the slider's pointer down: a return still running stops, the finger has it.
  void SliderDown();
  /// Bound to the slider's pointer up: animate back to the centre.
  void SliderUp();
  /// Each step of the return animation.
  void SetRudderPos(float value);

  static void describe(TypeInfo<RudderControls>& t);
};

}  // namespace game
