/*
 * Reads a slider as an offset from its centre and lets a named tween bring it back on release.
 * SliderUp starts the tween, its steps reach SetRudderPos by name, and SliderDown stops it by the
 * same tween name.
 */
#include "flight/arcade/rudder_controls.h"

#include "flight/arcade/float_text.h"
#include "platform/tween/tween.h"

namespace game {

namespace {
constexpr const char* kReturnTween = "RudderControls.Return";
}

void RudderControls::Awake() {
  myScript = this;
  if (RudderSlider) RudderSlider->SetValue(kCentre);
}

void RudderControls::Update() {
  if (!RudderSlider) return;
  // A slider at 1.25 gives 0.25, at 0.75 it gives −0.25.
  RudderValue = RudderSlider->Value() - kCentre;
  Log("Rudder Value : " + FloatText(RudderValue));
}

void RudderControls::SliderDown() { Tween::Stop(GetGameObject(), kReturnTween); }

void RudderControls::SliderUp() {
  if (!RudderSlider) return;
  // Starting from the slider's present value avoids a jump. The time is fixed, so the speed
  // depends on the distance: 0.5 away with 0.25 s moves at 2 units per second.
  Tween::ValueTo(GetGameObject(), {{"name", kReturnTween}, {"from", RudderSlider->Value()}, {"to", kCentre},
                                   {"time", ResetTime}, {"delay", 0}, {"easetype", "linear"},
                                   {"onupdate", "SetRudderPos"}, {"oncomplete", "OnSpriteFadeComplete"}});
}

void RudderControls::SetRudderPos(float value) {
  if (RudderSlider) RudderSlider->SetValue(value);
}

void RudderControls::describe(TypeInfo<RudderControls>& t) {
  // The name given for SetRudderPos must match the tween's "onupdate" string.
  t.Field("ResetTime", &RudderControls::ResetTime)
      .Field("RudderSlider", &RudderControls::RudderSlider)
      .Method("SliderDown", &RudderControls::SliderDown)
      .Method("SliderUp", &RudderControls::SliderUp)
      .Method("SetRudderPos", &RudderControls::SetRudderPos);
}

}  // namespace game
