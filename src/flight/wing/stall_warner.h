#pragma once
// StallWarner: the stall horn, on a wing's object. Each frame it sounds (a loop) from when the
// wing's angle of attack reaches `AngleOfAttackToTrigger` while the aircraft moves (above
// 0.1 m/s), and falls silent as soon as the angle drops below it. Without its clip it is silent.
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/sound/audio_source.h"

namespace game {

using namespace platform;

class Wing;

class StallWarner : public Component {
 public:
  static constexpr float kMovingSpeed = 0.1f;  // m/s above which the horn may start

  float AngleOfAttackToTrigger = 12;  // degrees
  std::string StallWarnerClip;        // the horn's sound
  Ref<game::Wing> Wing;               // of the same object
  Ref<Rigidbody> Parent;              // the rigid body at the root of the tree
  Ref<AudioSource> StallWarnerAudioSource;

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<StallWarner>& t);
};

}  // namespace game
