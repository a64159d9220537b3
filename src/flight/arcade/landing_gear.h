#pragma once
// LandingGear (arcade aeroplane): raises the gear when climbing through `raiseAtAltitude` and
// lowers it when sinking through `lowerAtAltitude`, through the gear model's animator parameter
// "GearState". The gear model is the aeroplane's last child.
#include "flight/arcade/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/presentation/animator.h"

namespace game {

using namespace platform;

class LandingGear : public Component {
 public:
  enum class GearState { Raised = -1, Lowered = 1 };
  static constexpr const char* kGearStateParameter = "GearState";

  float raiseAtAltitude = 40;  // m of Altitude (50 m above the ground)
  float lowerAtAltitude = 40;

  void Start() override;
  void Update() override;

  GearState State() const { return m_State; }

  static void describe(TypeInfo<LandingGear>& t);

 private:
  GearState m_State = GearState::Lowered;
  Ref<Animator> m_Animator;
  Ref<Rigidbody> m_Rigidbody;
  Ref<AeroplaneController> m_Plane;
};

}  // namespace game
