/*
 * Sets the volume of a rolling loop from its wheel's speed each frame, and leaves the sound alone
 * if the wheel or the source is absent.
 */
#include "flight/wing/wheel_audio.h"

#include "flight/wing/clip_source.h"

namespace game {

void WheelAudio::Start() {
  WheelCollider = GetGameObject().GetComponent<platform::WheelCollider>();
  if (!WheelCollider) Log("WheelAudio on \"" + GetTransform().Path() + "\": no WheelCollider on its object; the wheel stays silent");
  WheelAudioSource = StartLoop(*this, "WheelAudio", "WheelRollClip", WheelRollClip, 0);
}

void WheelAudio::Update() {
  AudioSource* source = WheelAudioSource.Get();
  const platform::WheelCollider* wheel = WheelCollider.Get();
  if (!source || !wheel) return;
  // A limit of zero or less counts as silence, which also keeps the division below valid.
  const bool rolling = wheel->Enabled() && wheel->IsGrounded() && RPMForMaxVolume > 0;
  // The clamp comes after the scaling: with the defaults 500 rpm gives 0.125 and 2000 rpm gives
  // 0.5, above MaxVolume. Backward rolling gives a negative value, cut to 0.
  source->volume = rolling ? Clamp01(wheel->Rpm() / RPMForMaxVolume * MaxVolume) : 0.0f;
}

void WheelAudio::describe(TypeInfo<WheelAudio>& t) {
  t.Field("RPMForMaxVolume", &WheelAudio::RPMForMaxVolume)
      .Field("MaxVolume", &WheelAudio::MaxVolume)
      .Field("WheelRollClip", &WheelAudio::WheelRollClip);
}

}  // namespace game
