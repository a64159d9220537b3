/*
 * Shows or hides one smoke object through SetActive; with SmokeObj unset both calls do nothing,
 * and Awake makes the component reachable through myScript.
 */
#include "flight/arcade/smoke_ctrl.h"

namespace game {

void SmokeCtrl::Awake() { myScript = this; }

void SmokeCtrl::OnSmoke() {
  if (SmokeObj) SmokeObj->SetActive(true);
}

void SmokeCtrl::OffSmoke() {
  if (SmokeObj) SmokeObj->SetActive(false);
}

void SmokeCtrl::describe(TypeInfo<SmokeCtrl>& t) {
  t.Field("SmokeObj", &SmokeCtrl::SmokeObj).Method("OnSmoke", &SmokeCtrl::OnSmoke).Method("OffSmoke", &SmokeCtrl::OffSmoke);
}

}  // namespace game
