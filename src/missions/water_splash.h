#pragma once
// WaterSplash: on the sea's collider. Whatever strikes the water throws up a burst of spray at the
// point where it struck (the `Splash` particle system, moved there and played once).
#include "platform/core/engine.h"
#include "platform/presentation/particle_system.h"

namespace game {

using namespace platform;

class WaterSplash : public Component {
 public:
  Ref<ParticleSystem> Splash;  // a burst (not looping) that sprays along its forward axis

  void OnCollisionEnter(const Collision& collision) override;
  /// Splashes counted since the scene began.
  int Splashes() const { return splashes_; }

  static void describe(TypeInfo<WaterSplash>& t);

 private:
  int splashes_ = 0;
};

}  // namespace game
