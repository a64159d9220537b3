/*
 * Switches a two-state gear from altitude and vertical speed, and hands the state to the gear
 * model's animator each frame as an integer, −1 or 1.
 */
#include "flight/arcade/landing_gear.h"

namespace game {

void LandingGear::Start() {
  GameObject& self = GetGameObject();
  m_Plane = self.GetComponent<AeroplaneController>();
  m_Rigidbody = self.GetComponent<Rigidbody>();
  const Transform& t = GetTransform();
  // Without children m_Animator stays empty, and Update then returns before it touches the state.
  if (t.ChildCount() > 0) m_Animator = t.Child(t.ChildCount() - 1)->GetGameObject().GetComponent<Animator>();
  if (!m_Animator)
    Log("LandingGear on \"" + t.Path() + "\": the last child (the gear model) has no Animator; the gear stays put");
}

void LandingGear::Update() {
  if (!m_Plane || !m_Rigidbody || !m_Animator) return;
  const float altitude = m_Plane->Altitude();
  const float climb = m_Rigidbody->Velocity().y;
  // The sign of the climb matters as well as the height. With both limits at 40, a plane at 41 m
  // raises the gear only while climbing, and at 39 m lowers it only while sinking, so level flight
  // near 40 m does not flip it.
  if (m_State == GearState::Lowered && altitude > raiseAtAltitude && climb > 0) m_State = GearState::Raised;
  if (m_State == GearState::Raised && altitude < lowerAtAltitude && climb < 0) m_State = GearState::Lowered;
  m_Animator->SetInteger(kGearStateParameter, int(m_State));
}

void LandingGear::describe(TypeInfo<LandingGear>& t) {
  t.Field("raiseAtAltitude", &LandingGear::raiseAtAltitude).Field("lowerAtAltitude", &LandingGear::lowerAtAltitude);
}

}  // namespace game
