/*
 * Drives one backend voice for a component. Ready finds the service and creates the voice on first
 * need, ResolveClip turns the clip field into a loaded clip and hands its buffer to the voice, and
 * Play runs both before starting. From then on Sync, called by the service, resends the parameters
 * with a velocity taken from the movement since its last call. Until a voice exists, stopping and
 * pausing do nothing and the queries return false or zero.
 */
#include "platform/sound/audio_source.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/sound/audio_service.h"
#include "platform/sound/clip_library.h"

namespace platform {

void AudioSource::describe(TypeInfo<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("loop", &AudioSource::loop)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("minDistance", &AudioSource::minDistance)
      .Field("maxDistance", &AudioSource::maxDistance)
      .Field("dopplerLevel", &AudioSource::dopplerLevel)
      .Field("spatial", &AudioSource::spatial)
      .Method("Play", &AudioSource::Play)
      .Method("Stop", &AudioSource::Stop)
      .Method("Pause", &AudioSource::Pause)
      .Method("UnPause", &AudioSource::UnPause);
}

void AudioSource::Awake() { service_ = GetWorld().Get<AudioService>(); }

void AudioSource::OnEnable() {
  // A clip made in code may have an empty name, so the flag is tested as well.
  if (playOnAwake && (!clip.empty() || clipFromCode_)) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!service_) return;
  // Leaving the service's list first means Sync is not called on a destroyed source; the voice
  // itself survives a mere disable.
  service_->RemoveSource(*this);
  if (voice_) service_->Backend().DestroyVoice(voice_);
  voice_ = 0;
}

bool AudioSource::Ready() {
  if (!service_) service_ = GetWorld().Get<AudioService>();
  if (!service_) {
    if (!warnedNoService_)
      Log("AudioSource on \"" + GetGameObject().Name() + "\": the world has no AudioService; add one at start-up");
    warnedNoService_ = true;
    return false;
  }
  // Registration happens together with voice creation, so a source that was never used costs
  // nothing per frame.
  if (!voice_) {
    voice_ = service_->Backend().CreateVoice();
    service_->AddSource(*this);
  }
  return true;
}

bool AudioSource::ResolveClip() {
  if (clipFromCode_ && clip != resolvedName_) clipFromCode_ = false;  // a name was set since
  // A name that gave no clip is looked up again on each call, so one added to the library later is
  // found. A direct change to the clip field is noticed here too, not at the moment it is made.
  if (!clipFromCode_ && (resolvedName_ != clip || (!resolved_ && !clip.empty()))) {
    resolvedName_ = clip;
    resolved_ = nullptr;
    if (!clip.empty()) {
      if (ClipLibrary* library = GetWorld().Get<ClipLibrary>()) resolved_ = library->Get(clip);
      else if (!warnedNoLibrary_)
        Log("AudioSource on \"" + GetGameObject().Name() + "\": no ClipLibrary service to find clip \"" + clip + "\"");
      warnedNoLibrary_ = true;
    }
  }
  if (voice_ && service_) {
    const BufferId buffer = service_->BufferFor(resolved_);
    // Setting a voice's clip stops and rewinds it, so an unchanged buffer is left alone; otherwise
    // merely calling Clip would interrupt the sound.
    if (buffer != buffer_) {
      buffer_ = buffer;
      service_->Backend().SetVoiceClip(voice_, buffer_);
    }
  }
  return resolved_ != nullptr;
}

std::shared_ptr<const AudioClip> AudioSource::Clip() {
  ResolveClip();
  return resolved_;
}

void AudioSource::SetClip(std::string name) {
  // The voice gets its new buffer at the next ResolveClip, so the old sound has to be stopped now.
  Stop();
  clipFromCode_ = false;
  clip = std::move(name);
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> made) {
  Stop();
  clipFromCode_ = made != nullptr;
  clip = made ? made->name : std::string();
  // Equal names mark the clip as current; a later change to the field makes them differ, and
  // ResolveClip then returns to lookup by name.
  resolvedName_ = clip;
  resolved_ = std::move(made);
}

VoiceParams AudioSource::Params(Vec3 velocity) const {
  VoiceParams p;
  p.gain = std::clamp(volume, 0.0f, 1.0f);
  p.pitch = std::clamp(pitch, 0.0f, 16.0f);
  p.loop = loop;
  p.spatial = spatial;
  p.position = GetTransform().Position();
  p.velocity = velocity;
  p.minDistance = std::max(0.0f, minDistance);
  // Keeps the range ordered: a minimum of 10 with a maximum of 5 is sent as 10 and 10.
  p.maxDistance = std::max(p.minDistance, maxDistance);
  p.dopplerLevel = std::clamp(dopplerLevel, 0.0f, 5.0f);
  return p;
}

void AudioSource::Play() {
  if (!Ready()) return;
  if (!ResolveClip()) {
    if (!warnedNoClip_)
      Log("AudioSource on \"" + GetGameObject().Name() + "\": Play with no clip" +
          (clip.empty() ? std::string() : " (\"" + clip + "\" could not be made)"));
    warnedNoClip_ = true;
    return;
  }
  AudioBackend& backend = service_->Backend();
  backend.SetVoiceParams(voice_, Params(Vec3{0, 0, 0}));  // the next Render stage adds the velocity
  // Play starts from the voice's current position, so Stop is needed to rewind it to 0.
  backend.Stop(voice_);
  backend.Play(voice_);
}

void AudioSource::Stop() {
  if (voice_ && service_) service_->Backend().Stop(voice_);
}

void AudioSource::Pause() {
  if (voice_ && service_) service_->Backend().Pause(voice_);
}

void AudioSource::UnPause() {
  if (voice_ && service_) service_->Backend().Resume(voice_);
}

bool AudioSource::IsPlaying() const {
  return voice_ && service_ && service_->Backend().State(voice_) == VoiceState::Playing;
}

double AudioSource::Time() const { return voice_ && service_ ? service_->Backend().PlaybackSeconds(voice_) : 0.0; }

void AudioSource::SetTime(double seconds) {
  if (Ready() && ResolveClip()) service_->Backend().SetPlaybackSeconds(voice_, seconds);
}

void AudioSource::Sync(float realSeconds) {
  if (!voice_) return;
  const Vec3 position = GetTransform().Position();
  // The first call has no earlier position to compare with, so it reports zero velocity rather
  // than a jump from the origin.
  const Vec3 velocity = hasLastPosition_ && realSeconds > 0 ? (position - lastPosition_) / realSeconds : Vec3{0, 0, 0};
  lastPosition_ = position;
  hasLastPosition_ = true;
  service_->Backend().SetVoiceParams(voice_, Params(velocity));
}

}  // namespace platform
