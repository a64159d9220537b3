/*
 * Start stores the rest position and a unit axis, and Update places the pedal afresh from them: an
 * input of −0.5 with a deflection of 0.1 m puts it 0.05 m behind its rest.
 */
#include "flight/wing/rudder_pedal.h"

namespace game {

void RudderPedal::Start() {
  TranslateAxis = Normalized(TranslateAxis);
  InitialPosition = GetTransform().LocalPosition();
}

void RudderPedal::Update() {
  const float input = Controller.GetAxisInput(GetWorld().Get<DeviceInput>());
  GetTransform().SetLocalPosition(InitialPosition + TranslateAxis * (input * DeflectionMeters));
}

void RudderPedal::describe(TypeInfo<RudderPedal>& t) {
  t.Field("TranslateAxis", &RudderPedal::TranslateAxis)
      .Field("DeflectionMeters", &RudderPedal::DeflectionMeters)
      .Field("Controller", &RudderPedal::Controller);
}

}  // namespace game
