#pragma once
// WindAudio: the airflow's sound, on the aircraft's root. A loop whose volume rises in proportion
// to the speed, reaching `MaxVolume` at `VelocityForMaxVolume` (m/s) and going on rising beyond it
// up to 1, and whose pitch runs from `MinPitch` at rest to `MaxPitch` there, held beyond it.
#include <string>

#include "platform/core/engine.h"
#include "platform/physics/rigidbody.h"
#include "platform/sound/audio_source.h"

namespace game {

using namespace platform;

class WindAudio : public Component {
 public:
  float VelocityForMaxVolume = 100;  // m/s
  float MaxVolume = 0.5f;
  float MinPitch = 0.5f;
  float MaxPitch = 1.5f;
  std::string WindClip;
  Ref<AudioSource> WindAudioSource;
  Ref<platform::Rigidbody> Rigidbody;  // of the same object

  void Start() override;
  void Update() override;

  static void describe(TypeInfo<WindAudio>& t);
};

}  // namespace game
