/*
 * Drives the volume and pitch of one wind loop from the body's speed, both through the same share
 * of VelocityForMaxVolume.
 */
#include "flight/wing/wind_audio.h"

#include "flight/wing/clip_source.h"

namespace game {

void WindAudio::Start() {
  Rigidbody = GetGameObject().GetComponent<platform::Rigidbody>();
  WindAudioSource = StartLoop(*this, "WindAudio", "WindClip", WindClip, 0);
}

void WindAudio::Update() {
  AudioSource* source = WindAudioSource.Get();
  if (!source || !Rigidbody) return;
  // A limit of zero or less gives a share of 1, the sound of full speed, even at rest.
  const float share = VelocityForMaxVolume > 0 ? glm::length(Rigidbody->Velocity()) / VelocityForMaxVolume : 1.0f;
  source->volume = Clamp01(share * MaxVolume);
  // Sorting the bounds lets the pitch fall with speed when MinPitch is the larger. With the
  // defaults, 150 m/s gives a share of 1.5, a volume of 0.75 and a pitch of 2.0, held at 1.5.
  source->pitch = Clamp(MinPitch + share * (MaxPitch - MinPitch), std::min(MinPitch, MaxPitch), std::max(MinPitch, MaxPitch));
}

void WindAudio::describe(TypeInfo<WindAudio>& t) {
  t.Field("VelocityForMaxVolume", &WindAudio::VelocityForMaxVolume)
      .Field("MaxVolume", &WindAudio::MaxVolume)
      .Field("MinPitch", &WindAudio::MinPitch)
      .Field("MaxPitch", &WindAudio::MaxPitch)
      .Field("WindClip", &WindAudio::WindClip);
}

}  // namespace game
