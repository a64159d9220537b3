/*
 * Switches a looping horn by the angle of attack of the wing beside it; Start finds the wing and
 * the body and makes the sound source, and Update does nothing if the wing or the source is
 * absent.
 */
#include "flight/wing/stall_warner.h"

#include "flight/wing/clip_source.h"
#include "flight/wing/wing.h"

namespace game {

void StallWarner::Start() {
  Wing = GetGameObject().GetComponent<game::Wing>();
  Parent = GetTransform().Root().GetGameObject().GetComponent<Rigidbody>();
  const std::string where = "StallWarner on \"" + GetTransform().Path() + "\": ";
  if (!Wing) Log(where + "no Wing on its object; the horn stays silent");
  if (StallWarnerClip.empty()) Log(where + "no StallWarnerClip; the horn stays silent (give it the horn's sound)");
  else StallWarnerAudioSource = &AddClipSource(GetGameObject(), StallWarnerClip, true, 1);
}

void StallWarner::Update() {
  const game::Wing* wing = Wing.Get();
  AudioSource* horn = StallWarnerAudioSource.Get();
  if (!wing || !horn) return;
  const bool playing = horn->IsPlaying();
  // The wing writes AngleOfAttack section by section, so this reads the value of its last section,
  // at the tip.
  if (wing->AngleOfAttack >= AngleOfAttackToTrigger) {
    // The speed counts only for starting: a horn already sounding goes on when the aircraft stops,
    // until the angle drops.
    if (!playing && Parent && glm::length(Parent->Velocity()) > kMovingSpeed) horn->Play();
  } else if (playing) {
    horn->Stop();
  }
}

void StallWarner::describe(TypeInfo<StallWarner>& t) {
  t.Field("AngleOfAttackToTrigger", &StallWarner::AngleOfAttackToTrigger)
      .Field("StallWarnerClip", &StallWarner::StallWarnerClip);
}

}  // namespace game
