#pragma once
// The sound sources the wing-based aircraft's parts make for themselves on their first frame
// (engine start and run, gear motor, stall horn, airflow, rolling wheels): heard from their
// object's position within a few metres at full volume, without Doppler shift, not yet playing.
#include <string>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/sound/audio_source.h"

namespace game {

/// Metres within which the aircraft's sounds play at full volume (about the aircraft's size),
/// and beyond which they fade no further.
inline constexpr float kClipSourceFullVolumeMetres = 12;
inline constexpr float kClipSourceFadeEndMetres = 1500;

/// Adds a stopped source of `clip` at `volume` (0 … 1) on `object`; `loop` repeats it.
inline platform::AudioSource& AddClipSource(platform::GameObject& object, const std::string& clip, bool loop,
                                            float volume) {
  auto& source = object.AddComponent<platform::AudioSource>();
  source.playOnAwake = false;
  source.loop = loop;
  source.volume = volume;
  source.dopplerLevel = 0;
  source.spatial = true;
  source.minDistance = kClipSourceFullVolumeMetres;
  source.maxDistance = kClipSourceFadeEndMetres;
  source.SetClip(clip);
  return source;
}

/// A looping source of `clip` on `owner`'s object, playing from now at `volume`; without a clip it
/// logs which of `type`'s fields to set and gives none.
inline platform::AudioSource* StartLoop(const platform::Component& owner, const char* type, const char* clipField,
                                        const std::string& clip, float volume) {
  if (clip.empty()) {
    owner.Log(std::string(type) + " on \"" + owner.GetTransform().Path() + "\": no " + clipField +
              "; it stays silent (name its sound)");
    return nullptr;
  }
  platform::AudioSource& source = AddClipSource(owner.GetGameObject(), clip, true, volume);
  source.Play();
  return &source;
}

}  // namespace game
