#pragma once
// JetParticleEffect: an exhaust particle effect that grows with the throttle: particles live
// longer, start bigger and more opaque the more throttle there is.
#include "flight/arcade/aeroplane_controller.h"
#include "platform/core/engine.h"
#include "platform/presentation/particle_system.h"

namespace game {

using namespace platform;

class JetParticleEffect : public Component {
 public:
  static constexpr const char* kNoAeroplane = " AeroplaneContoller not found in object hierarchy";

  Color minColour{0, 0, 0, 0};  // start colour at zero throttle

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<JetParticleEffect>& t);

 private:
  Ref<AeroplaneController> m_Jet;
  Ref<ParticleSystem> m_System;
  float m_OriginalStartSize = 0;
  float m_OriginalLifetime = 0;
  Color m_OriginalStartColor;
};

}  // namespace game
