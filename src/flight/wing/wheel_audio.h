#pragma once
// WheelAudio: a rolling wheel's rumble, on the object of its WheelCollider. A loop whose volume
// follows the wheel's revolutions to `MaxVolume` at `RPMForMaxVolume` and beyond (at most 1), and
// is 0 while the wheel is off the ground, rolls backwards or is switched off with the gear.
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"  // before the wheel, whose header uses it
#include "platform/physics/wheel_collider.h"
#include "platform/sound/audio_source.h"

namespace game {

using namespace platform;

class WheelAudio : public Component {
 public:
  float RPMForMaxVolume = 1000;
  float MaxVolume = 0.25f;
  std::string WheelRollClip;
  Ref<AudioSource> WheelAudioSource;
  Ref<platform::WheelCollider> WheelCollider;  // of the same object

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<WheelAudio>& t);
};

}  // namespace game
